/*
 * Drains the syrup by shrinking its image, whose scale is the only measure of how much is left.
 * emptySpoon starts or restarts the shrinking and the sound loop, stop interrupts both, and
 * emptied runs when the smallest scale is reached. The flag full then decides whether a release
 * sends the spoon home, and playing lets stop wind the sound down once per start.
 */
#include "clinic/items/SpoonDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Child.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/setParams.h"
#include "runtime/core/Trace.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Linear.h"

namespace clinic::items {

using engine::display::Image;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(SpoonDrag, "clinic.items::SpoonDrag", c.base<DragItem>())

namespace {

constexpr const char* kLoop = "geria_arbata";

}  // namespace

SpoonDrag::SpoonDrag() {
  centerOnTouch = false;
  type = ItemsType::SPOON;
  makeGraphics();
  itemSound = "Bonkutete_su_pipete_paemimas";
}

void SpoonDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  auto spoon = runtime::make<Image>(shell::Game::assets()->getTexture("drugs/spoon"));
  spoon->setX(-30);
  spoon->setY(-125);
  dragSprite->addChild(spoon.get());
  liq = runtime::make<Image>(shell::Game::assets()->getTexture("drugs/liquid/spoon_lic0001"));
  shell::setParams(
      *liq,
      *vars({{"x", -27.64}, {"y", -34.57}, {"rotation", 0}, {"scaleX", 1.3}, {"scaleY", 1.3}}));
  dragSprite->addChild(liq.get());
  addChild(dragSprite.get());
  centerOnTouch = true;
}

void SpoonDrag::startDrag(const platform::geom::Point& touchPoint) {
  Grab grab;
  grab.sound = "Bonkutete_su_pipete_paemimas";
  grab.dx = -150;
  grab.dy = 120;
  grab.tipX = -170;
  grab.tipY = 100;
  pickUp(touchPoint, grab);
}

void SpoonDrag::emptySpoon() {
  runtime::trace("emptySpoon");
  BasicTween::killTweensOf(liq);
  // Restarted on every move at the mouth, so the time left follows the syrup left.
  BasicTween::to(liq, (liq->scaleX() - 0.3) * 1.5,
                 vars({{"x", -26.43},
                       {"y", -27.28},
                       {"rotation", 0},
                       {"scaleX", 0.3},
                       {"scaleY", 0.3},
                       {"ease", tween::easing::Linear::easeNone()},
                       {"onComplete", runtime::method(this, &SpoonDrag::emptied)}}));
  startLoop(kLoop, 1.0);
  playing = true;
}

// Leaves the loop and playing as they are; a later call to stop ends the sound.
void SpoonDrag::emptied() {
  runtime::trace("finish");
  full = false;
  BasicTween::to(liq, 0.3, vars({{"alpha", 0}}));
  if (onComplete) (*onComplete)();
}

void SpoonDrag::stop() {
  // The image keeps the scale it had reached, so the next emptySpoon carries on from there.
  BasicTween::killTweensOf(liq);
  if (!playing) return;
  SoundManager::fadeVolume(kLoop, 1.0, 0, 0.3);
  // The loop is stopped only after the 0.3 s fade, so it does not cut off abruptly. The function
  // captures nothing from the spoon and can run even after the spoon is disposed.
  tools::utils::Time::delay(runtime::fn([] { SoundManager::stopLoop(kLoop); }), 0.3);
  scene::Scene::child->face->newEmotion(scene::Emotions::ADSIDUSTA, true, 0.5);
  playing = false;
}

void SpoonDrag::stopDrag() {
  // A used spoon only fades out and skips the way home.
  if (used) {
    BasicTween::to(dragSprite, 0.3, vars({{"alpha", 0}}));
    return;
  }
  // An empty spoon stays invisible where it was let go.
  putBack(0.3, [this] { return full; });
}

void SpoonDrag::dispose() {
  // Without this the shrinking could finish after disposal and call emptied.
  if (liq) BasicTween::killTweensOf(liq);
  onComplete.reset();
  DragItem::dispose();
}

}  // namespace clinic::items
