#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace clinic::items::eyedrops {

// Drops falling from the eye drops' tip, one at a time: each grows in 0.1 s, falls 30 units
// fading out in 0.2 s with a drip sound, and the next follows until `stop`.
class DropsAni : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  DropsAni();

  void start();
  void startAni();
  void movedrop();
  void stop();
  void dispose() override;

  runtime::Ref<engine::display::Image> drop;
  bool started = false;
};

}  // namespace clinic::items::eyedrops
