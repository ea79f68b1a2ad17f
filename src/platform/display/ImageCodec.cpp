/*
 * Recognises picture data by its leading bytes, decodes PNG, JPEG and GIF into premultiplied
 * surfaces, and encodes bitmaps as PNG. JPEG and GIF arrive as straight RGBA and pass through
 * fromRgba, while PngDecoder delivers a surface itself. decodeInBackground returns a bitmap of the
 * right size at once for a PNG and fills it when a worker has decoded the pixels.
 */
#include "platform/display/ImageCodec.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <optional>

#include "platform/app/Worker.h"
#include "platform/display/GifDecoder.h"
#include "platform/display/JpegDecoder.h"
#include "platform/display/PngDecoder.h"
#include "runtime/core/Error.h"

namespace platform::display {

using runtime::Ref;

namespace {

bool startsWith(std::span<const uint8_t> bytes, std::string_view magic) {
  // The size test keeps memcmp within short input. A signature given as a literal ends at its
  // first zero byte, so one containing a zero would be compared only up to there.
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// Straight RGBA rows into premultiplied pixels.
ImageSurface fromRgba(const RgbaImage& image) {
  ImageSurface out = ImageSurface::create(image.width, image.height);
  // A surface that could not be created is returned as it is, and callers test for it.
  if (!out) return out;
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(out.row(y));
    const uint8_t* p = &image.pixels[static_cast<size_t>(y) * image.width * 4];
    for (int x = 0; x < image.width; ++x, p += 4) {
      // Packs the bytes into one ARGB word in native byte order: 11 22 33 FF in hex becomes
      // 0xFF112233.
      row[x] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
  }
  out.premultiply();
  return out;
}

ImageSurface fromDecoded(std::optional<RgbaImage> image) {
  return image ? fromRgba(*image) : ImageSurface();
}

}  // namespace

std::string ImageCodec::kindOf(std::span<const uint8_t> bytes) {
  if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) return "png";
  if (startsWith(bytes, "\xff\xd8\xff")) return "jpeg";
  if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return "gif";
  // These and ATF are named for callers but have no branch in decodePixels, which returns an empty
  // surface for them.
  if (startsWith(bytes, "FWS") || startsWith(bytes, "CWS") || startsWith(bytes, "ZWS"))
    return "swf";
  if (startsWith(bytes, "ATF")) return "atf";
  return "";
}

ImageSurface ImageCodec::decodePixels(std::span<const uint8_t> bytes) {
  const std::string kind = kindOf(bytes);
  if (kind == "png") return PngDecoder::decode(bytes);
  if (kind == "jpeg") return fromDecoded(JpegDecoder::decode(bytes));
  if (kind == "gif") return fromDecoded(GifDecoder::decode(bytes));
  return {};
}

Ref<BitmapData> ImageCodec::decode(std::span<const uint8_t> bytes) {
  ImageSurface pixels = decodePixels(bytes);
  return pixels ? runtime::make<BitmapData>(std::move(pixels)) : nullptr;
}

Ref<BitmapData> ImageCodec::decodeInBackground(std::span<const uint8_t> bytes) {
  // Other formats are decoded before returning, so their result is complete or null.
  if (kindOf(bytes) != "png") return decode(bytes);
  const std::optional<std::pair<int, int>> size = PngDecoder::size(bytes);
  // Just the size is needed for the bitmap, so damage further on in the data does not show here:
  // the caller still gets a bitmap.
  if (!size || !BitmapData::allowsSize(size->first, size->second)) return nullptr;
  // The span may not outlive this call, so the worker gets its own copy, shared with the bitmap
  // and both callbacks.
  auto picture = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
  auto bitmap = runtime::make<BitmapData>(size->first, size->second, picture);
  // The first callback touches nothing but the shared bytes. The second holds a reference to the
  // bitmap, so it still exists when the pixels are handed over.
  app::Worker::instance().post<ImageSurface>(
      [picture] { return PngDecoder::decode(*picture); },
      [bitmap, picture](ImageSurface& pixels) { bitmap->takeDecoded(std::move(pixels), picture); });
  return bitmap;
}

std::vector<uint8_t> ImageCodec::encodePng(const BitmapData& bitmap) {
  int w = bitmap.width(), h = bitmap.height();
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t argb = bitmap.getPixel32(x, y);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      // PNG wants the bytes in the order R, G, B, A, so 0x80FF0000 is written as FF 00 00 80.
      p[0] = (argb >> 16) & 0xff, p[1] = (argb >> 8) & 0xff, p[2] = argb & 0xff, p[3] = argb >> 24;
    }
  }
  png_image image;
  // libpng requires the structure to be zeroed and its version set before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // This first pass only finds the encoded size, and the second writes into a buffer of that size.
  // A row stride of 0 means tightly packed rows.
  if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) {
    runtime::raise("PNG encoding failed: " + std::string(image.message));
  }
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
    runtime::raise("PNG encoding failed: " + std::string(image.message));
  }
  out.resize(size);
  return out;
}

void ImageCodec::writePng(const BitmapData& bitmap, const std::string& path) {
  // Encoding comes before the file is opened, so a failure there does not truncate an existing
  // file.
  std::vector<uint8_t> png = encodePng(bitmap);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open also leaves the stream in a failed state, so one test covers opening and
  // writing.
  if (!file) runtime::raise<runtime::IOError>("Error #2038: File I/O Error. " + path, 2038);
}

// The stride is in bytes and may exceed width * 4. Rows are copied one by one because the bitmap's
// stride can differ, and the pixels must already be in its premultiplied format since nothing is
// converted.
Ref<BitmapData> ImageCodec::fromPremultiplied(const uint8_t* pixels, int width, int height,
                                              int stride) {
  auto bitmap = runtime::make<BitmapData>(width, height, true, 0);
  uint8_t* out = bitmap->mutablePixels();
  size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::memcpy(out + static_cast<size_t>(y) * bitmap->stride(),
                pixels + static_cast<size_t>(y) * stride, rowBytes);
  }
  // Reports the direct write to the bitmap once all rows are in place.
  bitmap->changed();
  return bitmap;
}

}  // namespace platform::display
