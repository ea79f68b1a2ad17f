#pragma once

#include "engine/display/DisplayObject.h"

namespace clinic::shell {

// The top-right corner of what the screen shows of a scene (`Game::screenSize`). Its place
// follows the window's shape: a scene puts its corner buttons there again when the screen
// changes ("resize" on the scene).
class ScreenCorner {
 public:
  // `object` `margin` points inside the corner, in scene coordinates.
  static void placeTopRight(engine::display::DisplayObject& object, double margin);
};

}  // namespace clinic::shell
