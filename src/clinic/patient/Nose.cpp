/*
 * Draws the nose with its sick overlay and drops, and runs the sea-water wash. putSeawater moves
 * the bottle under the nose and arms it once it is in place; heal then plays one spray per call
 * and steps the redness down. The fourth call leads to finalFade, which removes the bottle and
 * sets the cold table to state 5. The wash needs creteRedNose to have run, because heal animates
 * both red pictures.
 */
#include "clinic/patient/Nose.h"

#include "clinic/items/SeawaterDrag.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Setup.h"
#include "clinic/shell/setParams.h"
#include "clinic/table/ColdTable.h"
#include "platform/app/Timeouts.h"
#include "tools/utils/DisplayObjectUtil.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/TweenTimeline.h"
#include "tween/easing/Cubic.h"

namespace clinic::patient {

using engine::display::Image;
using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Nose, "clinic.patient::Nose", c.base<engine::display::Sprite>())

namespace {

bool isGirl() {
  return shell::Setup::values().isGirl;
}

}  // namespace

Nose::Nose() {
  auto nose = Pictures::centred("nose", 1.2);
  addChild(nose.get());
  if (!isGirl()) return;
  auto freckles = Pictures::centred("starzdanos");
  shell::setParams(
      *freckles,
      *vars({{"x", 1.16}, {"y", -22.13}, {"rotation", 0}, {"scaleX", 1.1}, {"scaleY", 1.1}}));
  addChild(freckles.get());
}

void Nose::creteRedNose() {
  nosered = Pictures::centred("nose_sick", 1.3);
  addChild(nosered.get());
  rednessOn = true;
  // The upper half is created but not added yet: grow adds it after a drop, so that it covers the
  // drop's top. Being untouchable, it doesn't catch touches meant for what lies below.
  nosered_up = Pictures::centred("nose_sick_up", 1.3);
  nosered_up->setTouchable(false);
  white = Pictures::image("seawater/seawater_white");
  addChild(white.get());
  shell::setParams(*white, *vars({{"x", -50.95},
                                  {"y", isGirl() ? 7.86 : 27.86},
                                  {"rotation", 0},
                                  {"scaleX", 1.55},
                                  {"scaleY", 1.55}}));
  white->setAlpha(0.75);
  white->setVisible(false);
}

Ref<Image> Nose::newDrop() {
  auto drop = Pictures::image("nose_drop2");
  // Pivoting on the middle of its width makes a drop grow evenly to both sides.
  drop->setPivotX(drop->width() / 2);
  return drop;
}

void Nose::creteDrops(int) {
  // dropsOn is set by grow and reset by clear, so repeated calls don't stack new drops on a
  // showing one.
  if (!dropsOn) createDrop1();
}

void Nose::createDrop1() {
  nosedrop = newDrop();
  grow(nosedrop, {0.5, 15, 0, 16.22, -14.27, 0.7}, {0.5, 24, 15, 25.62, 3.56, 0.7});
}

void Nose::createDrop2() {
  nosedrop2 = newDrop();
  grow(nosedrop2, {0.8, -18, 0, -24.78, -12.32, 0.6}, {0.8, -30, 15, -33.52, 7.76, 0.6});
}

// Grows the existing nosedrop again instead of creating one, so createDrop1 must have run before.
void Nose::createDrop3() {
  grow(nosedrop, {0.5, 17, 0, 16.22, -14.27, 0.75}, {0.5, 24, 15, 24.45, 3.48, 0.75});
}

// Shrinks a drop to 0.1 and lets it slide out while it grows. For a girl the first drop goes from
// (15, 0) to (16.22, -14.27) and reaches scale 0.7 in 0.5. The order matters: the nose comes to
// the front of its parent, then the drop, then the upper half over it.
void Nose::grow(const Ref<Image>& drop, const Growth& girl, const Growth& others) {
  if (parent()) parent()->addChild(this);
  dropsOn = true;
  drop->setVisible(true);
  addChild(drop.get());
  Pictures::scale(*drop, 0.1);
  const Growth& g = isGirl() ? girl : others;
  drop->setX(g.startX);
  drop->setY(g.startY);
  tween::BasicTween::to(drop, g.duration,
                        vars({{"x", g.endX},
                              {"y", g.endY},
                              {"rotation", 0},
                              {"scaleX", g.scale},
                              {"scaleY", g.scale}}));
  // Without a red nose there is no upper half to cover the drop.
  if (nosered_up) addChild(nosered_up.get());
}

void Nose::clear() {
  if (nosedrop) nosedrop->setVisible(false);
  if (nosedrop2) nosedrop2->setVisible(false);
  dropsOn = false;
}

void Nose::stopHealing() {
  platform::app::clearInterval(redInt);
  redInt = 0;
}

// Cold case.

double Nose::nostrilY() const {
  return isGirl() ? 330 : 350;
}

void Nose::putSeawater(items::SeawaterDrag* tool) {
  seawater = Ref<items::SeawaterDrag>(tool);
  // The bottle changes parent before the tween because the target position is in the nose's
  // coordinates. Spraying is armed on completion, so not while the bottle is still moving.
  tools::utils::DisplayObjectUtil::changeParent(*tool, *this);
  if (parent()) parent()->addChild(this);
  tool->gotoZero();
  tween::BasicTween::to(seawater, 0.3,
                        vars({{"x", -6.27},
                              {"y", nostrilY()},
                              {"rotation", 0},
                              {"onComplete", runtime::method(this, &Nose::armSeawater)}}));
}

void Nose::armSeawater() {
  seawater->startSpray();
  if (white) white->setVisible(false);
}

void Nose::heal() {
  CursorMovement::noseUp();
  const auto ease = tween::easing::Cubic::easeInOut();
  auto press = runtime::make<tween::TweenTimeline>();
  // The bottle goes 55 along y and back, for a girl from 330 to 385, with a wait of 0.8 in
  // between.
  press->append(
      tween::BasicTween::to(seawater, 0.3, vars({{"y", nostrilY() + 55}, {"ease", ease}})));
  press->append(tween::BasicTween::to(seawater, 0.3,
                                      vars({{"y", nostrilY()}, {"delay", 0.8}, {"ease", ease}})));
  struct Look {
    double alpha, scale;
  };
  // Alpha stays as it is where the step gives none.
  static constexpr Look kSteps[] = {{-1, 1.2}, {1, 1.1}, {0.7, 1.1}, {0, 1}};
  // step counts from 1 and picks the look at step - 1: the third spray gives alpha 0.7 and scale
  // 1.1, the fourth alpha 0. Beyond four, just the bottle moves.
  if (step >= 1 && step <= 4) {
    // Switched off at once, since the bottle stays in view until finalFade has run.
    if (step == 4) seawater->active = false;
    const Look& look = kSteps[step - 1];
    // Both halves get the same values, so the upper one keeps matching the red nose beneath it.
    for (const Ref<Image>& red : {nosered, nosered_up}) {
      auto v = vars({{"scaleX", look.scale}, {"scaleY", look.scale}});
      if (look.alpha >= 0) v->setProperty("alpha", look.alpha);
      tween::BasicTween::to(red, 0.1, v);
    }
    scene::Scene::child->face->newEmotion(scene::Emotions::N_Purskia_i_nosi, true, 1);
    if (step == 4) tools::utils::Time::delay(runtime::method(this, &Nose::finalFade), 0.5);
  }
  ++step;
}

// The table changes state after the bottle has faded and left. The callback holds a plain this, so
// dispose has to stop the tween.
void Nose::finalFade() {
  tween::BasicTween::to(seawater, 0.2, vars({{"alpha", 0}, {"onComplete", runtime::fn([this] {
                                                              seawater->removeFromParent(true);
                                                              scene::Scene::coldTable->setState(5);
                                                            })}}));
}

void Nose::completeUp() {
  if (seawater) seawater->started = false;
}

void Nose::dispose() {
  // Cancels the pending fade and the bottle's tweens first, so their callbacks don't run on a
  // disposed nose.
  tools::utils::Time::clearDelay(runtime::method(this, &Nose::finalFade));
  if (seawater) tween::BasicTween::killTweensOf(seawater);
  Sprite::dispose();
}

}  // namespace clinic::patient
