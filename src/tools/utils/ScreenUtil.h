#pragma once

#include "platform/display/Stage.h"
#include "platform/geom/Rectangle.h"

namespace tools::utils {

// Fits the design size to the device screen.
class ScreenUtil {
 public:
  // Sets the current engine's stage to the screen's aspect ratio, keeping the design size along
  // the limiting axis, and returns stage units per screen pixel.
  static double zoomStretch(double stageWidth, double stageHeight, int fullScreenWidth,
                            int fullScreenHeight);
  // The centred viewport of the design's aspect ratio within the native stage, in its pixels.
  static runtime::Ref<platform::geom::Rectangle> getLetterbox(
      double stageWidt, double stageHeight, const platform::display::Stage& stage);
};

}  // namespace tools::utils
