#pragma once

#include <cstdint>
#include <vector>

namespace platform::filters {

// Box blur of 8-bit planes, separable and run `quality` times (three passes come close to a
// Gaussian). A blur amount is the width of the box in pixels; 1 or less leaves that axis alone.
class BoxBlur {
 public:
  BoxBlur(double blurX, double blurY, int quality);

  // Pixels the blur spreads content by on each side horizontally and vertically.
  int reachX() const { return radiusX_ * passes_; }
  int reachY() const { return radiusY_ * passes_; }

  // Blurs one plane of `width` × `height` samples spaced `step` bytes apart, `stride` bytes a row.
  void apply(uint8_t* plane, int width, int height, int step, int stride) const;

 private:
  static void blurLine(uint8_t* line, int count, int step, int radius, std::vector<uint8_t>& tmp);

  int radiusX_, radiusY_, passes_;
};

}  // namespace platform::filters
