#pragma once

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/extensions/ParticleSystem.h"
#include "signals/Signal.h"

namespace clinic::shell {

// The doctor's suitcase that hands out each new tool: armed by `openBox`, a tap opens it with a
// sound, stars and a particle burst; `onComplete` tells the table the tool is ready, then the
// suitcase closes and slides away.
class Drugsbox : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  // `burst` is the table effect of the patient scene, not yet emitting.
  explicit Drugsbox(const runtime::Ref<engine::extensions::ParticleSystem>& burst);

  void openBox();
  void openBoxAni();
  void showStars();
  // Also takes the star clip and the particles off the juggler and cancels pending steps.
  void dispose() override;

  runtime::Ref<engine::display::Image> back;
  runtime::Ref<engine::display::MovieClip> star;
  runtime::Ref<engine::display::Image> front;
  runtime::Ref<engine::display::Image> hand;
  runtime::Ref<engine::extensions::ParticleSystem> prt;
  runtime::Ref<signals::Signal> onComplete;

 private:
  void playStar();
  void stopParticles();
};

}  // namespace clinic::shell
