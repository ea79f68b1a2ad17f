#include "platform/display/PngDecoder.h"

#include <png.h>

#include <bit>
#include <cstring>

namespace platform::display {

namespace {

// Reads the header into `image`; false when the bytes are no PNG the reader takes.
bool beginRead(png_image& image, std::span<const uint8_t> bytes) {
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  return png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
}

}  // namespace

ImageSurface PngDecoder::decode(std::span<const uint8_t> bytes) {
  png_image image;
  if (!beginRead(image, bytes)) return {};
  // A size the bitmaps cannot take gives no surface.
  ImageSurface out =
      ImageSurface::create(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!out) {
    png_image_free(&image);
    return {};
  }
  // The byte order of a native ARGB word, so no pass swaps channels afterwards.
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  if (!png_image_finish_read(&image, nullptr, out.row(0), out.stride(), nullptr)) {
    png_image_free(&image);
    return {};
  }
  out.premultiply();
  return out;
}

std::optional<std::pair<int, int>> PngDecoder::size(std::span<const uint8_t> bytes) {
  png_image image;
  if (!beginRead(image, bytes)) return std::nullopt;
  png_image_free(&image);
  return std::pair{static_cast<int>(image.width), static_cast<int>(image.height)};
}

}  // namespace platform::display
