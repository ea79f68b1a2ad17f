#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"

namespace clinic::shell {

// The title's Play button: shrinks while pressed and dispatches "triggered" when the touch ends,
// wherever the finger is lifted.
class PlayBut : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  PlayBut();

  void onTouch(engine::events::TouchEvent* e);

  runtime::Ref<engine::display::Image> img;
};

}  // namespace clinic::shell
