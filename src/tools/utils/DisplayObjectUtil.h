#pragma once

#include "engine/display/DisplayObjectContainer.h"

namespace tools::utils {

class DisplayObjectUtil {
 public:
  // Moves `child` on top of `parent` without moving it on screen: its pivot offset becomes part
  // of its new position.
  static void changeParent(engine::display::DisplayObject& child,
                           engine::display::DisplayObjectContainer& parent);
};

}  // namespace tools::utils
