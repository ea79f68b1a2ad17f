/*
 * Lays out the disinfectant bottle and picks one of two endings at release. While the table's
 * current id is below 2, the sprite fades, arriveHome puts it back with a sound, and a delayed
 * tween grows it. From 2 on it only fades and is not sent home.
 */
#include "clinic/items/SprayDrag.h"

#include "clinic/scene/Scene.h"
#include "clinic/table/SplinterTable.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::items {

using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;
using tween::easing::Back;

RUNTIME_DEFINE_CLASS(SprayDrag, "clinic.items::SprayDrag", c.base<Spray>())

SprayDrag::SprayDrag() : Spray("spray/spray", "spray/flakonelis2") {
  type = "spray";
  makeGraphics();
  itemSound = "Bonkute_stalas";
}

void SprayDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  spray = makeCloud();
  spray->setX(-75);
  spray->setY(-222);
  spray->setRotation(-1.0);
  spray->setAlpha(0);
  spray->setScaleX(1.2);
  spray->setScaleY(1.2);
  bottle = makeBottle(0.9);
  dragSprite->addChild(bottle.get());
  dragSprite->addChild(spray.get());
  addChild(dragSprite.get());
  marker = runtime::make<tools::display::Marker>(0, 0);
  popIn();
}

void SprayDrag::startDrag(const platform::geom::Point& touchPoint) {
  Grab grab;
  grab.sound = "Bonkute_paemimas";
  grab.dy = 50;
  grab.tipX = -70;
  grab.tipY = -205;
  grab.untouchable = true;
  pickUp(touchPoint, grab);
}

// Once the case has moved on to the plasters the bottle is not needed any more.
void SprayDrag::stopDrag() {
  BasicTween::killTweensOf(dragSprite);
  if (table::SplinterTable::current().id >= 2) {
    BasicTween::to(dragSprite, 0.2, vars({{"alpha", 0}}));
    return;
  }
  BasicTween::to(
      dragSprite, 0.2,
      vars({{"alpha", 0}, {"onComplete", runtime::method(this, &SprayDrag::arriveHome)}}));
  // Hides the cloud at the release itself, before backHome does so at the end of the fade.
  spray->setAlpha(0);
  // The 0.2 s delay matches the fade, so the growth begins when arriveHome has put the bottle back
  // small.
  BasicTween::to(dragSprite, 0.3,
                 vars({{"scaleX", 1}, {"scaleY", 1}, {"delay", 0.2}, {"ease", Back::easeOut()}}));
}

void SprayDrag::arriveHome() {
  backHome();
  SoundManager::playSound(itemSound, 1);
}

void SprayDrag::dispose() {
  // The cloud's fade-in is a tween on spray itself, so it has to be killed separately from those
  // on the sprite.
  if (spray) BasicTween::killTweensOf(spray);
  Spray::dispose();
}

}  // namespace clinic::items
