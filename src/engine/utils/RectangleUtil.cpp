/*
 * Computes overlaps of rectangles and places one rectangle in another by a scale mode. Fitting
 * picks one factor for both axes, so proportions are kept, and can round it to a pixel-friendly
 * step through nextSuitableScaleFactor. Variants that return a reference create the result only
 * when none is passed.
 */
#include "engine/utils/RectangleUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/utils/ScaleMode.h"
#include "runtime/core/Error.h"

namespace engine::utils {

using runtime::Ref;

Ref<RectangleUtil::Rectangle> RectangleUtil::intersect(const Rectangle& r1, const Rectangle& r2,
                                                       Ref<Rectangle> result) {
  if (!result) result = runtime::make<Rectangle>();
  intersect(r1, r2, *result);
  return result;
}

void RectangleUtil::intersect(const Rectangle& r1, const Rectangle& r2, Rectangle& result) {
  // All four edges are read before the result is written, which is what lets it be one of the
  // inputs.
  const double left = std::max(r1.x, r2.x), right = std::min(r1.right(), r2.right());
  const double top = std::max(r1.y, r2.y), bottom = std::min(r1.bottom(), r2.bottom());
  if (left > right || top > bottom)
    result.setEmpty();
  else
    result.setTo(left, top, right - left, bottom - top);
}

Ref<RectangleUtil::Rectangle> RectangleUtil::fit(const Rectangle& rectangle, const Rectangle& into,
                                                 const std::string& scaleMode, bool pixelPerfect,
                                                 Ref<Rectangle> result) {
  if (!ScaleMode::isValid(scaleMode)) {
    runtime::raise<runtime::ArgumentError>("Invalid scaleMode: " + scaleMode);
  }
  if (!result) result = runtime::make<Rectangle>();
  const double factorX = into.width / rectangle.width, factorY = into.height / rectangle.height;
  // The factor stays 1 for the remaining mode, which only centres. For 100x50 into 200x200 the
  // ratios are 2 and 4: showAll gives 200x100 at offset (0, 50), noBorder 400x200 at (-100, 0).
  double factor = 1.0;
  if (scaleMode == ScaleMode::SHOW_ALL) {
    factor = std::min(factorX, factorY);
    if (pixelPerfect) factor = nextSuitableScaleFactor(factor, false);
  } else if (scaleMode == ScaleMode::NO_BORDER) {
    factor = std::max(factorX, factorY);
    if (pixelPerfect) factor = nextSuitableScaleFactor(factor, true);
  }
  const double width = rectangle.width * factor, height = rectangle.height * factor;
  result->setTo(into.x + (into.width - width) / 2, into.y + (into.height - height) / 2, width,
                height);
  return result;
}

// Small factors are found by counting up the divisor: 0.3 gives 1/3 upwards and 1/4 downwards.
// Larger ones are rounded directly, so 2.3 gives 3 or 2.
double RectangleUtil::nextSuitableScaleFactor(double factor, bool up) {
  if (std::isnan(factor) || factor <= 0) return 1.0;
  double divisor = 1.0;
  if (up) {
    if (factor >= 0.5) return std::ceil(factor);
    while (1.0 / (divisor + 1) > factor) ++divisor;
  } else {
    if (factor >= 1) return std::floor(factor);
    while (1.0 / divisor > factor) ++divisor;
  }
  return 1.0 / divisor;
}

}  // namespace engine::utils
