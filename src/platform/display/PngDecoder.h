#pragma once

#include <cstdint>
#include <span>

#include "platform/display/ImageSurface.h"

namespace platform::display {

// PNG through libpng. The size in the header is checked against the BitmapData limits before a
// pixel buffer is allocated, so a small file claiming a huge image fails at once.
class PngDecoder {
 public:
  // The premultiplied pixels, decoded straight into the surface with the channels in its order;
  // empty when the bytes are no readable PNG or the image is larger than a BitmapData may be.
  static ImageSurface decode(std::span<const uint8_t> bytes);
};

}  // namespace platform::display
