/*
 * Chooses one uniform scale from the two side ratios by comparing the aspect ratios of object and
 * rectangle.
 */
#include "tools/utils/DisplayUtils.h"

namespace tools::utils {

double DisplayUtils::fitIntoRect(const platform::geom::Rectangle& displayObjectSize,
                                 const platform::geom::Rectangle& rectangle, bool fillRect,
                                 const std::string& align, bool applyTransform) {
  (void)align;
  (void)applyTransform;
  double sx = rectangle.width / displayObjectSize.width;
  double sy = rectangle.height / displayObjectSize.height;
  // NaN ratios compare false and take the second branch.
  bool relativelyWider =
      displayObjectSize.width / displayObjectSize.height >= rectangle.width / rectangle.height;
  // An object of 200 by 100 and a rectangle of 100 by 100 give sx 0.5 and sy 1. The object is
  // relatively wider, so filling returns 1 and fitting returns 0.5.
  if (relativelyWider) return fillRect ? sy : sx;
  return fillRect ? sx : sy;
}

}  // namespace tools::utils
