#pragma once

#include "bones/Armature.h"
#include "engine/display/Sprite.h"

namespace clinic::shell {

// The loading screen: a white area with the small skeletal animation and its repeating sound,
// shown while the next scene's assets load.
class Preloader : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  static constexpr const char* SOUND = "Bakterijos_preload_long";

  Preloader();

  void start();
  void stop();
  // Also takes the armature off the clock and disposes it.
  void dispose() override;

  runtime::Ref<bones::Armature> armature3;

 private:
  void onLoopComplete(platform::events::Event* e);
};

}  // namespace clinic::shell
