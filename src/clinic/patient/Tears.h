#pragma once

#include "clinic/patient/EyeCovers.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// One tear rolling down from an eye.
class Tears : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  explicit Tears(runtime::Ref<EyeCovers> eyeCover);
  void dispose() override;

  void start();
  // One tear; nothing once the tear has lost its eyelid.
  void startAni();
  void removeDrops();
  void stop() { started = false; }
  void makeDrop() { startAni(); }

  runtime::Ref<engine::display::Image> drop;
  bool started = false;
  runtime::Ref<tween::TweenTimeline> timeline;
  runtime::Ref<EyeCovers> eyeCover;
  bool tearsOn = true;
};

}  // namespace clinic::patient
