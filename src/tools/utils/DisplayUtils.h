#pragma once

#include <string>

#include "platform/geom/Rectangle.h"

namespace tools::utils {

class DisplayUtils {
 public:
  // The scale that makes an object of `displayObjectSize` cover `rectangle` (fillRect) or fit
  // inside it. `align` and `applyTransform` are accepted and have no effect.
  static double fitIntoRect(const platform::geom::Rectangle& displayObjectSize,
                            const platform::geom::Rectangle& rectangle, bool fillRect = true,
                            const std::string& align = "C", bool applyTransform = true);
};

}  // namespace tools::utils
