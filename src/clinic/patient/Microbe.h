#pragma once

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// One little microbe that wriggles through its frames and bobs up and down.
class Microbe : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Microbe();
  // Also takes the clip off the juggler and ends the bobbing, so nothing outlives the microbe;
  // a second dispose does nothing.
  void dispose() override;

  runtime::Ref<engine::display::MovieClip> mc;
  runtime::Ref<tween::TweenTimeline> bobbing;
};

}  // namespace clinic::patient
