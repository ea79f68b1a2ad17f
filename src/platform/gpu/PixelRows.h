#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gpu {

// Row copies between the window's BGRA pixels and GL's RGBA, bottom-up framebuffers.
class PixelRows {
 public:
  // Copies `height` rows of `width` 4-byte pixels, swapping bytes 0 and 2; a negative source
  // stride walks the source upwards. Source and destination may be the same rows.
  static void swapRedBlue(const uint8_t* src, ptrdiff_t srcStride, uint8_t* dst,
                          ptrdiff_t dstStride, int width, int height);
  // Reads the top-left `width` × `height` pixels of the bound read framebuffer, which has
  // `framebufferHeight` rows, as BGRA with the top row first.
  static void readTopFirst(int framebufferHeight, int width, int height, uint8_t* bgra,
                           ptrdiff_t stride);
};

}  // namespace platform::gpu
