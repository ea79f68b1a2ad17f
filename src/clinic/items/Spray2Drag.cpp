/*
 * Lays out the throat spray and runs its release as a timeline. stopDrag fades the sprite, has
 * backHome place it at the end of the fade, and then grows it again unless the mouth reports
 * allKilled. The pressed look while spraying comes from the base class.
 */
#include "clinic/items/Spray2Drag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/ColdMouth.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/setParams.h"
#include "runtime/core/Trace.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"
#include "tween/TweenTimeline.h"

namespace clinic::items {

using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Spray2Drag, "clinic.items::Spray2Drag", c.base<Spray>())

Spray2Drag::Spray2Drag() : Spray("spray/spray2", "spray/spray2_c") {
  type = ItemsType::SPRAY2;
  // This can run here because the base constructor has already stored the texture names that
  // makeBottle reads.
  makeGraphics();
  itemSound = "Bonkute_stalas";
}

void Spray2Drag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  spray = makeCloud();
  shell::setParams(*spray, *vars({{"x", 53.44},
                                  {"y", -331.69},
                                  {"rotation", 0.36},
                                  {"alpha", 0},
                                  {"scaleX", 1.2},
                                  {"scaleY", 1.2}}));
  bottle = makeBottle(0.95);
  // The cloud goes in first, so the bottle is drawn over its lower end.
  dragSprite->addChild(spray.get());
  dragSprite->addChild(bottle.get());
  addChild(dragSprite.get());
  popIn();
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

void Spray2Drag::stopDrag() {
  runtime::trace("stop drag");
  BasicTween::killTweensOf(dragSprite);
  auto line = runtime::make<tween::TweenTimeline>();
  // The order in the timeline matters: backHome runs when the 0.2 s fade ends and leaves the
  // bottle small, and only then does the 0.3 s growth begin.
  line->append(BasicTween::to(
      dragSprite, 0.2,
      vars({{"alpha", 0},
            {"onComplete", runtime::method(static_cast<Spray*>(this), &Spray::backHome)}})));
  auto* mouth = scene::Scene::child->face->coldMouthClose();
  // With no mouth to ask, the bottle is treated as still needed and returns.
  if (mouth && mouth->allKilled) {
    // Its job is done: the fade still takes it home, where it can no longer be seen.
    dragSprite->setVisible(false);
    return;
  }
  line->append(BasicTween::to(dragSprite, 0.3, vars({{"scaleX", 1}, {"scaleY", 1}})));
  tools::utils::SoundManager::playSound(itemSound, 1, 0.2);
}

}  // namespace clinic::items
