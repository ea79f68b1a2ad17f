#pragma once

#include <cstdint>
#include <vector>

namespace platform::display {

// Decoded pixels, straight (not premultiplied) RGBA bytes, top row first, no row padding.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

}  // namespace platform::display
