#pragma once

#include <string>

#include "platform/geom/Rectangle.h"

namespace engine::utils {

// Intersection and fitting of rectangles.
class RectangleUtil {
 public:
  RectangleUtil() = delete;

  using Rectangle = platform::geom::Rectangle;

  // Touching rectangles give a zero-size rectangle at the contact; disjoint ones (0, 0, 0, 0).
  // The result may be one of the inputs.
  static runtime::Ref<Rectangle> intersect(const Rectangle& rect1, const Rectangle& rect2,
                                           runtime::Ref<Rectangle> resultRect = nullptr);
  static void intersect(const Rectangle& rect1, const Rectangle& rect2, Rectangle& resultRect);
  // `rectangle` scaled by the mode and centred in `into`.
  static runtime::Ref<Rectangle> fit(const Rectangle& rectangle, const Rectangle& into,
                                     const std::string& scaleMode = "showAll",
                                     bool pixelPerfect = false,
                                     runtime::Ref<Rectangle> resultRect = nullptr);
  // A whole number or the reciprocal of one, at or above (`up`) or at or below the factor.
  // Factors of 0 or less (and NaN) give 1: the search would never end for them.
  static double nextSuitableScaleFactor(double factor, bool up);
};

}  // namespace engine::utils
