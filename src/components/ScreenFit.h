#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"

namespace components {

// How the full-screen panels fit the device: laid out for a long side of 960, made larger on
// small screens where a finger needs bigger targets.
class ScreenFit {
 public:
  static constexpr double DESIGN_LONG_SIDE = 960;

  // max(w, h) / 960, times 1.5 below a 5-inch diagonal and 1.3 below 9 inches.
  static double scale(double width, double height, double dpi);
  // Centres `panel` on its stage's full screen at that scale and stretches `backdrop` (centred
  // on the panel's origin) over the whole screen; nothing while the panel is on no stage.
  static void center(platform::display::Sprite& panel, platform::display::DisplayObject& backdrop);
};

}  // namespace components
