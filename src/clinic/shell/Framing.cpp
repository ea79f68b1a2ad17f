/*
 * Clamps the screen's shape to the permitted range and fits a centred box of that shape.
 */
#include "clinic/shell/Framing.h"

#include <algorithm>
#include <cmath>

namespace clinic::shell {

using platform::geom::Rectangle;
using runtime::Ref;

Ref<Rectangle> Framing::viewPort(int width, int height) {
  // Avoids dividing by a zero height.
  if (width <= 0 || height <= 0) return runtime::make<Rectangle>(0, 0, width, height);
  const double aspect = static_cast<double>(width) / height;
  return centred(std::clamp(aspect, kTallest, kWidest), width, height);
}

// Full height is tried first, then full width. 1920 × 1080 at 3:4 gives 810 × 1080 at x 555; 480 ×
// 800 at 2:3 gives 480 × 720 at y 40.
Ref<Rectangle> Framing::centred(double aspect, int width, int height) {
  double w = width, h = height;
  if (std::lround(height * aspect) <= width)
    w = std::max(1L, std::lround(height * aspect));
  else
    h = std::max(1L, std::min(static_cast<long>(height), std::lround(width / aspect)));
  return runtime::make<Rectangle>(std::floor((width - w) / 2), std::floor((height - h) / 2), w, h);
}

}  // namespace clinic::shell
