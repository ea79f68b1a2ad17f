#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/display/RgbaImage.h"

namespace platform::display {

// The first frame of a GIF through giflib, placed on the logical screen with the rest of the
// screen transparent. Screen and frame sizes are checked against the BitmapData limits before
// any pixel memory is taken, and only the first frame is ever decoded.
class GifDecoder {
 public:
  // Empty when the bytes are no GIF with a complete, readable first frame, or it is too large.
  static std::optional<RgbaImage> decode(std::span<const uint8_t> bytes);
};

}  // namespace platform::display
