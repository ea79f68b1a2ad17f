/*
 * Builds the suitcase from layered pictures in their rest poses and runs it through one opening
 * per arming. openBox attaches the tap, and openBoxAni starts the opening tweens and schedules
 * playStar and showStars. showStars fires the burst, dispatches onComplete, then closes the parts
 * and slides the whole sprite away. The later steps hang on Time delays and tweens, which dispose
 * has to cancel.
 */
#include "clinic/shell/Drugsbox.h"

#include "clinic/shell/Game.h"
#include "clinic/shell/setParams.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tools/utils/TouchUtil.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::shell {

using engine::display::Image;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Drugsbox, "clinic.shell::Drugsbox", c.base<engine::display::Sprite>())

namespace {

Ref<Image> image(const char* texture) {
  return runtime::make<Image>(Game::assets()->getTexture(texture));
}

// The rest poses, also the targets of the closing tweens.
Ref<runtime::DynamicObject> backPose() {
  // Each call builds a new object, so the constructor and every closing tween get their own copy.
  return vars({{"skewX", 0}, {"x", 0}, {"y", 4.69}, {"rotation", 0}, {"scaleX", 1}, {"scaleY", 1}});
}
Ref<runtime::DynamicObject> frontPose() {
  return vars(
      {{"skewX", 0}, {"x", 9}, {"y", 159.85}, {"rotation", 0}, {"scaleX", 1}, {"scaleY", 1}});
}
Ref<runtime::DynamicObject> handPose() {
  return vars({{"x", 35.62}, {"y", -96.56}, {"rotation", -0.19}, {"scaleX", 1}, {"scaleY", 1}});
}

// Can be null, so each use checks it first.
engine::animation::Juggler* juggler() {
  return engine::core::Engine::juggler();
}

}  // namespace

Drugsbox::Drugsbox(const Ref<engine::extensions::ParticleSystem>& burst)
    : prt(burst), onComplete(runtime::make<signals::Signal>()) {
  setScaleX(0.5);
  setScaleY(0.5);
  back = image("lagaminas_back");
  setParams(*back, *backPose());
  addChild(back.get());
  star = runtime::make<engine::display::MovieClip>(Game::assets()->getTextures("star/star"), 30);
  setParams(
      *star,
      *vars({{"x", -115.75}, {"y", 23.44}, {"rotation", 0}, {"scaleX", 1.4}, {"scaleY", 1.4}}));
  // Held still until playStar; the clip joins the juggler only when the box opens.
  star->pause();
  addChild(star.get());
  front = image("lagaminas_front");
  // Puts the pivot 15 pixels above the bottom edge, so the lid skews and squashes about its base.
  // A picture 200 high gets pivot y 185, and the y of 159.85 in frontPose places that point, not
  // the top edge.
  front->setPivotY(front->height() - 15);
  setParams(*front, *frontPose());
  addChild(front.get());
  hand = image("lagaminas_ranka");
  setParams(*hand, *handPose());
  addChild(hand.get());
  setParams(*prt, *vars({{"x", -35}, {"y", 290}, {"scaleX", 2}, {"scaleY", 2}}));
  addChild(prt.get());
  if (juggler()) juggler()->add(prt);
}

void Drugsbox::openBox() {
  tools::utils::TouchUtil::addTap(*front, runtime::method(this, &Drugsbox::openBoxAni));
  // Reverses the setTouchable(false) at the end of openBoxAni, so the suitcase can be armed again.
  setTouchable(true);
}

void Drugsbox::openBoxAni() {
  SoundManager::playSound("G_Lagaminas_atsidaro", 2, 0);
  BasicTween::to(back, 0.5,
                 vars({{"skewX", -0.2},
                       {"x", -31.31},
                       {"y", 16.69},
                       {"rotation", 0},
                       {"scaleX", 1},
                       {"scaleY", 0.95}}));
  BasicTween::to(front, 0.5,
                 vars({{"skewX", 0.1},
                       {"x", 9},
                       {"y", 162},
                       {"rotation", 0},
                       {"scaleX", 1},
                       {"scaleY", 0.95}}));
  BasicTween::to(
      hand, 0.5,
      vars({{"x", 51.56}, {"y", -85.31}, {"rotation", -0.19}, {"scaleX", 1}, {"scaleY", 1}}));
  if (juggler()) juggler()->add(star);
  // Rewinds the clip, so a repeated opening shows the stars from the first frame.
  star->setCurrentFrame(0);
  Time::delay(runtime::method(this, &Drugsbox::playStar), 0.4);
  star->setLoop(false);
  // Taking the tap off keeps a second tap from scheduling the delayed steps twice; openBox has to
  // arm it again.
  tools::utils::TouchUtil::removeTap(*front);
  // The 0.55 seconds outlast the 0.5-second opening tweens, so the closing tweens in showStars
  // don't compete with them for the same properties.
  Time::delay(runtime::method(this, &Drugsbox::showStars), 0.55);
  setTouchable(false);
}

void Drugsbox::playStar() {
  star->play();
}

void Drugsbox::showStars() {
  addChild(prt.get());
  prt->start();
  Time::delay(runtime::method(this, &Drugsbox::stopParticles), 0.2);
  // Listeners are told while the suitcase is still open and in place, before the closing tweens
  // are created.
  onComplete->dispatch(std::span<const runtime::Value>());
  // The slide waits 1 second and lasts 1 second, while the parts close in 0.5. The box is
  // therefore shut before it moves, and is gone about 2.55 seconds after the tap.
  BasicTween::to(Ref<Drugsbox>(this), 1,
                 vars({{"x", 300}, {"delay", 1}, {"ease", tween::easing::Back::easeIn()}}));
  BasicTween::to(back, 0.5, backPose());
  BasicTween::to(front, 0.5, frontPose());
  BasicTween::to(hand, 0.5, handPose());
  SoundManager::playSound("Doctor_out", 1, 1);
}

void Drugsbox::stopParticles() {
  prt->stop();
}

void Drugsbox::dispose() {
  // These are the three methods handed to Time::delay; a new delayed step must be added here too,
  // or it could run on a disposed suitcase.
  for (auto step : {&Drugsbox::playStar, &Drugsbox::showStars, &Drugsbox::stopParticles}) {
    Time::clearDelay(runtime::method(this, step));
  }
  tools::utils::TouchUtil::removeTap(*front);
  // The table waiting for the tool holds the suitcase, and its listener holds the table.
  onComplete->removeAll();
  if (juggler()) {
    juggler()->remove(star.get());
    juggler()->remove(prt.get());
  }
  // The slide targets the suitcase itself and the other tweens its parts, so both kinds of target
  // are killed.
  BasicTween::killTweensOf(Ref<Drugsbox>(this));
  for (const Ref<Image>& part : {back, front, hand}) BasicTween::killTweensOf(part);
  Sprite::dispose();
}

}  // namespace clinic::shell
