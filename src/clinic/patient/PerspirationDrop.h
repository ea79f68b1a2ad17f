#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// One sweat drop that swells, runs down and fades, again and again while started.
class PerspirationDrop : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  PerspirationDrop();
  void dispose() override;

  void start();
  void startAni();
  // The running cycle finishes; the next does not begin.
  void stop() { started = false; }

  bool started = false;
  runtime::Ref<tween::TweenTimeline> timeline;
  runtime::Ref<engine::display::Image> drop;
};

}  // namespace clinic::patient
