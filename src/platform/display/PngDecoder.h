#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "platform/display/ImageSurface.h"

namespace platform::display {

// PNG through libpng. The size in the header is checked against the BitmapData limits before a
// pixel buffer is allocated, so a small file claiming a huge image fails at once.
class PngDecoder {
 public:
  // The premultiplied pixels, decoded straight into the surface with the channels in its order;
  // empty when the bytes are no readable PNG or the image is larger than a BitmapData may be.
  static ImageSurface decode(std::span<const uint8_t> bytes);
  // Width and height from the header; nullopt when it is no readable PNG header.
  static std::optional<std::pair<int, int>> size(std::span<const uint8_t> bytes);
};

}  // namespace platform::display
