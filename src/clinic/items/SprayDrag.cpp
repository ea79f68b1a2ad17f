#include "clinic/items/SprayDrag.h"

#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/table/SplinterTable.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::items {

using engine::display::Image;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;
using tween::easing::Back;

RUNTIME_DEFINE_CLASS(SprayDrag, "clinic.items::SprayDrag", c.base<DragItem>())

namespace {

runtime::Ref<engine::textures::Texture> texture(const char* name) {
  return shell::Game::assets()->getTexture(name);
}

}  // namespace

SprayDrag::SprayDrag() {
  type = "spray";
  makeGraphics();
  itemSound = "Bonkute_stalas";
}

void SprayDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  spray = runtime::make<Image>(texture("seawater/spray"));
  spray->setPivotX(spray->width() / 2);
  spray->setX(-75);
  spray->setY(-222);
  spray->setRotation(-1.0);
  spray->setAlpha(0);
  spray->setScaleX(1.2);
  spray->setScaleY(1.2);
  bottle = runtime::make<Image>(texture("spray/spray"));
  bottle->setPivotX(bottle->width() / 2);
  bottle->setPivotY(bottle->height() * 0.9);
  bottle->setScaleX(0.9);
  bottle->setScaleY(0.9);
  dragSprite->addChild(bottle.get());
  dragSprite->addChild(spray.get());
  addChild(dragSprite.get());
  marker = runtime::make<tools::display::Marker>(0, 0);
  dragSprite->setScaleX(0.2);
  dragSprite->setScaleY(0.2);
  BasicTween::to(dragSprite, 0.4, vars({{"scaleX", 1}, {"scaleY", 1}, {"ease", Back::easeOut()}}));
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

void SprayDrag::startUsig() {
  if (started) return;
  started = true;
  BasicTween::to(spray, 0.1, vars({{"alpha", 1}}));
  bottle->setTexture(texture("spray/flakonelis2"));
}

void SprayDrag::stopUsig() {
  if (!started) return;
  started = false;
  spray->setAlpha(0);
  bottle->setTexture(texture("spray/spray"));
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
  spray->setAlpha(0);
  BasicTween::to(dragSprite, 0.3,
                 vars({{"scaleX", 1}, {"scaleY", 1}, {"delay", 0.2}, {"ease", Back::easeOut()}}));
}

void SprayDrag::arriveHome() {
  dragSprite->setAlpha(1);
  if (_defaultPosition) {
    setX(_defaultPosition->x);
    setY(_defaultPosition->y);
  }
  dragSprite->setX(0);
  dragSprite->setY(0);
  dragSprite->setRotation(0);
  dragSprite->setScaleX(0.2);
  dragSprite->setScaleY(0.2);
  setTouchable(true);
  spray->setAlpha(0);
  SoundManager::playSound(itemSound, 1);
}

void SprayDrag::dispose() {
  if (spray) BasicTween::killTweensOf(spray);
  DragItem::dispose();
}

}  // namespace clinic::items
