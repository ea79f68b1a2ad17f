/*
 * Plays one drop per request: oneDrop starts it with a sound, startAni swells it and movedrop lets
 * it fall and fade. The on flag means ready; it is cleared at the start and set again when the
 * fall ends, so requests during those 0.3 s are refused.
 */
#include "clinic/items/pipette/DropsAni.h"

#include "clinic/shell/Game.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"

namespace clinic::items::pipette {

using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(DropsAni, "clinic.items.pipette::DropsAni", c.base<engine::display::Sprite>())

DropsAni::DropsAni() {
  drop = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("pipette/drop"));
  drop->setPivotX(drop->width() / 2);
}

void DropsAni::startAni() {
  if (!on) return;
  on = false;
  drop->setX(0);
  drop->setY(0);
  drop->setAlpha(1);
  drop->setScaleX(0.1);
  drop->setScaleY(0.1);
  BasicTween::to(drop, 0.1,
                 vars({{"scaleX", 1},
                       {"scaleY", 1},
                       {"delay", 0},
                       {"onComplete", runtime::method(this, &DropsAni::movedrop)}}));
  addChild(drop.get());
}

bool DropsAni::oneDrop() {
  if (!on) return false;
  startAni();
  tools::utils::SoundManager::playSound("Lasiukas_02", 1);
  return true;
}

void DropsAni::movedrop() {
  // The optional callback comes 0.1 s into the fall, about halfway down, and not at its end.
  if (callback) tools::utils::Time::delay(callback, 0.1);
  BasicTween::to(drop, 0.2,
                 vars({{"y", 30},
                       {"alpha", 0},
                       {"onComplete",
                        runtime::fn([self = runtime::Ref<DropsAni>(this)] { self->on = true; })}}));
}

}  // namespace clinic::items::pipette
