/*
 * Decodes a GIF held in memory by feeding it to giflib through a read callback and walking its
 * records up to the first image. Extensions before that image may set the transparent colour
 * index, which readFrame then uses to leave pixels untouched on a cleared canvas. Any read error
 * gives an empty result instead of a partial picture.
 */
#include "platform/display/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"

namespace platform::display {

namespace {

struct MemoryInput {
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

int readInput(GifFileType* gif, GifByteType* buffer, int count) {
  auto* in = static_cast<MemoryInput*>(gif->UserData);
  // The position never passes the end, so the subtraction cannot wrap. Near the end fewer bytes
  // than asked for are returned, which giflib takes as a failed read.
  size_t n = std::min(static_cast<size_t>(std::max(count, 0)), in->bytes.size() - in->position);
  std::memcpy(buffer, in->bytes.data() + in->position, n);
  in->position += n;
  return static_cast<int>(n);
}

struct CloseGif {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifPtr = std::unique_ptr<GifFileType, CloseGif>;

// The transparent colour index a graphic control extension names, or -1; skips other extensions.
bool readExtension(GifFileType* gif, int& transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  // The first byte of a block is its length, so at least 4 data bytes are needed to reach
  // block[4]. Bit 0 of the flags says whether that index counts; other extensions leave the
  // earlier value alone.
  if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
    transparent = (block[1] & 1) ? block[4] : -1;
  // The remaining sub-blocks must be read up to the null block, or the next record would be read
  // from the middle of this one.
  while (block) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

// Rows of an interlaced frame arrive in four passes.
std::vector<int> rowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // For height 10 the passes give rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
  constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  return rows;
}

bool readFrame(GifFileType* gif, int transparent, RgbaImage& image) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
  const GifImageDesc& frame = gif->Image;
  // The frame's own palette takes precedence over the one for the whole screen.
  const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!colors || !BitmapData::allowsSize(frame.Width, frame.Height)) return false;
  std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
  for (int y : rowOrder(frame.Height, frame.Interlace)) {
    if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) return false;
    int row = frame.Top + y;
    // The line has been decoded by now, which is needed even for a row off the screen because the
    // lines come as one stream.
    if (row < 0 || row >= image.height) continue;
    for (int x = 0; x < frame.Width; ++x) {
      int column = frame.Left + x;
      int index = line[static_cast<size_t>(x)];
      // This test comes before the palette check, so a transparent index beyond the palette is
      // accepted. With no transparent colour the value is -1, which no byte can equal.
      if (column < 0 || column >= image.width || index == transparent) continue;
      if (index >= colors->ColorCount) return false;
      const GifColorType& c = colors->Colors[index];
      uint8_t* p = &image.pixels[(static_cast<size_t>(row) * image.width + column) * 4];
      p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue, p[3] = 0xFF;
    }
  }
  return true;
}

}  // namespace

std::optional<RgbaImage> GifDecoder::decode(std::span<const uint8_t> bytes) {
  // Declared before the giflib handle, so it is destroyed after it and the callback's pointer
  // stays valid for the handle's lifetime.
  MemoryInput input{bytes};
  int error = 0;
  GifPtr gif(DGifOpen(&input, readInput, &error));
  if (!gif || !BitmapData::allowsSize(gif->SWidth, gif->SHeight)) return std::nullopt;
  RgbaImage image{gif->SWidth, gif->SHeight, {}};
  int transparent = -1;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return std::nullopt;
    if (type == EXTENSION_RECORD_TYPE) {
      if (!readExtension(gif.get(), transparent)) return std::nullopt;
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      // All zero bytes mean transparent, which is what remains outside the frame and at its
      // transparent pixels.
      image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
      if (!readFrame(gif.get(), transparent, image)) return std::nullopt;
      return image;
    } else {
      return std::nullopt;  // the end of the file before any frame
    }
  }
}

}  // namespace platform::display
