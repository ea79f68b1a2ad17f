#include "clinic/items/Spray2Drag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/ColdMouth.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/setParams.h"
#include "runtime/core/Trace.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"
#include "tween/TweenTimeline.h"
#include "tween/easing/Back.h"

namespace clinic::items {

using engine::display::Image;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Spray2Drag, "clinic.items::Spray2Drag", c.base<DragItem>())

namespace {

constexpr const char* kReleased = "spray/spray2";
constexpr const char* kPressed = "spray/spray2_c";

runtime::Ref<engine::textures::Texture> texture(const char* name) {
  return shell::Game::assets()->getTexture(name);
}

}  // namespace

Spray2Drag::Spray2Drag() {
  type = ItemsType::SPRAY2;
  makeGraphics();
  itemSound = "Bonkute_stalas";
}

void Spray2Drag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  spray = runtime::make<Image>(texture("seawater/spray"));
  spray->setPivotX(spray->width() / 2);
  shell::setParams(*spray, *vars({{"x", 53.44},
                                  {"y", -331.69},
                                  {"rotation", 0.36},
                                  {"alpha", 0},
                                  {"scaleX", 1.2},
                                  {"scaleY", 1.2}}));
  bottle = runtime::make<Image>(texture(kReleased));
  bottle->setPivotX(bottle->width() / 2);
  bottle->setPivotY(bottle->height() * 0.95);
  bottle->setScaleX(0.9);
  bottle->setScaleY(0.9);
  dragSprite->addChild(spray.get());
  dragSprite->addChild(bottle.get());
  addChild(dragSprite.get());
  dragSprite->setScaleX(0.2);
  dragSprite->setScaleY(0.2);
  BasicTween::to(dragSprite, 0.4,
                 vars({{"scaleX", 1}, {"scaleY", 1}, {"ease", tween::easing::Back::easeOut()}}));
}

void Spray2Drag::startDrag(const platform::geom::Point& touchPoint) {
  Grab grab;
  grab.sound = "Bonkute_paemimas";
  grab.dy = 50;
  grab.tipX = 54;
  grab.tipY = -330;
  grab.untouchable = true;
  pickUp(touchPoint, grab);
}

void Spray2Drag::startUsig() {
  if (started) return;
  started = true;
  BasicTween::to(spray, 0.1, vars({{"alpha", 1}}));
  bottle->setTexture(texture(kPressed));
}

void Spray2Drag::stopUsig() {
  if (!started) return;
  started = false;
  spray->setAlpha(0);
  bottle->setTexture(texture(kReleased));
}

void Spray2Drag::stopDrag() {
  runtime::trace("stop drag");
  BasicTween::killTweensOf(dragSprite);
  auto line = runtime::make<tween::TweenTimeline>();
  line->append(BasicTween::to(
      dragSprite, 0.2,
      vars({{"alpha", 0}, {"onComplete", runtime::method(this, &Spray2Drag::arriveHome)}})));
  auto* mouth = scene::Scene::child->face->coldMouthClose();
  if (mouth && mouth->allKilled) {
    // Its job is done: the fade still takes it home, where it can no longer be seen.
    dragSprite->setVisible(false);
    return;
  }
  line->append(BasicTween::to(dragSprite, 0.3, vars({{"scaleX", 1}, {"scaleY", 1}})));
  tools::utils::SoundManager::playSound(itemSound, 1, 0.2);
}

void Spray2Drag::arriveHome() {
  dragSprite->setAlpha(1);
  setX(_defaultPosition->x);
  setY(_defaultPosition->y);
  dragSprite->setX(0);
  dragSprite->setY(0);
  dragSprite->setRotation(0);
  dragSprite->setScaleX(0.2);
  dragSprite->setScaleY(0.2);
  setTouchable(true);
  spray->setAlpha(0);
}

}  // namespace clinic::items
