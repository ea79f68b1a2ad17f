#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"

namespace clinic::shell {

// The press feedback the game's picture buttons share: touch began tweens the picture to
// `pressed` scale in 0.1 s, touch ended back to `resting` and then `owner` dispatches
// "triggered".
class PressFeedback {
 public:
  static void onTouch(engine::events::TouchEvent& e, engine::display::DisplayObject& picture,
                      engine::display::DisplayObject& owner, double pressed, double resting);
};

}  // namespace clinic::shell
