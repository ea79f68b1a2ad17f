/*
 * Converts pixel rows between BGRA and RGBA, and reads a framebuffer back top row first by handing
 * its bottom-up rows to the swap with a negative stride.
 */
#include "platform/gpu/PixelRows.h"

#include <GLES3/gl3.h>

#include <vector>

namespace platform::gpu {

void PixelRows::swapRedBlue(const uint8_t* src, ptrdiff_t srcStride, uint8_t* dst,
                            ptrdiff_t dstStride, int width, int height) {
  for (int y = 0; y < height; ++y, src += srcStride, dst += dstStride) {
    const uint8_t* s = src;
    uint8_t* d = dst;
    for (int x = 0; x < width; ++x, s += 4, d += 4) {
      const uint8_t first = s[0];  // read before writing: the copy may be in place
      d[0] = s[2];
      d[1] = s[1];
      d[2] = first;
      d[3] = s[3];
    }
  }
}

void PixelRows::readTopFirst(int framebufferHeight, int width, int height, uint8_t* bgra,
                             ptrdiff_t stride) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts y from the bottom: the top 100 rows of a 600-row framebuffer start at y = 500.
  glReadPixels(0, framebufferHeight - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  ptrdiff_t row = static_cast<ptrdiff_t>(width) * 4;
  // Starts at the last row read and steps back: 3 rows of 2 pixels begin at byte 16, then 8, then
  // 0.
  swapRedBlue(rgba.data() + (height - 1) * row, -row, bgra, stride, width, height);
}

}  // namespace platform::gpu
