/*
 * Loops a single drop image through two chained tweens: startAni grows it, movedrop lets it fall
 * and fade, and its end calls startAni again, a cycle of about 0.3 s. start and stop switch the
 * loop through the started flag.
 */
#include "clinic/items/eyedrops/DropsAni.h"

#include "clinic/shell/Game.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"

namespace clinic::items::eyedrops {

using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(DropsAni, "clinic.items.eyedrops::DropsAni", c.base<engine::display::Sprite>())

DropsAni::DropsAni()
    : drop(runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("drop"))) {
  drop->setPivotX(drop->width() / 2);
}

void DropsAni::start() {
  // A second start would run another chain of tweens on the same drop.
  if (started) return;
  started = true;
  startAni();
}

void DropsAni::startAni() {
  drop->setX(0);
  drop->setY(0);
  drop->setAlpha(1);
  drop->setScaleY(0.1);
  drop->setScaleX(0.1);
  BasicTween::to(drop, 0.1,
                 vars({{"scaleX", 0.5},
                       {"scaleY", 0.5},
                       {"onComplete", runtime::method(this, &DropsAni::movedrop)}}));
  addChild(drop.get());
  tools::utils::SoundManager::playSound("waterDrop", 1, 0, false);
}

void DropsAni::movedrop() {
  BasicTween::to(
      drop, 0.2,
      vars({{"y", 30}, {"alpha", 0}, {"onComplete", runtime::method(this, &DropsAni::startAni)}}));
}

void DropsAni::stop() {
  if (!started) return;
  started = false;
  // Killing the tween also drops its callback, which is what breaks the loop, since startAni does
  // not look at started.
  BasicTween::killTweensOf(drop);
  drop->setAlpha(0);
}

void DropsAni::dispose() {
  stop();
  Sprite::dispose();
}

}  // namespace clinic::items::eyedrops
