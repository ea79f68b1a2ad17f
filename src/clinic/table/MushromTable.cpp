/*
 * Runs the ear case in two tool steps once the mushrooms are out. `chekMushrooms` starts step 1,
 * where cotton sticks clean both ears, and `check` moves on to step 2, where the pipette treats
 * the redness, and then to the final. Both deliveries go through `handOver`, which waits, slides
 * the suitcase in and lets its opening build the tool. Sticks use this class's own touch handler,
 * `onTouch`, while the pipette uses the base table's `setupDragItem`.
 */
#include "clinic/table/MushromTable.h"

#include <algorithm>
#include <string>

#include "clinic/items/Cotton.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/EarSick.h"
#include "clinic/patient/Face.h"
#include "clinic/patient/Mushroom2.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/setParams.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"
#include "runtime/core/Trace.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::table {

using engine::display::Image;
using engine::events::TouchPhase;
using items::DragItem;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using scene::Scene;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(MushromTable, "clinic.table::MushromTable", c.base<Table>())

namespace {

// Resolved through the current child at each call, so `Scene::child` and its face must exist
// whenever an ear is asked for.
patient::EarSick& leftEar() {
  return patient::EarSick::of(Scene::child->face->ausis_sick_left);
}
patient::EarSick& rightEar() {
  return patient::EarSick::of(Scene::child->face->ausis_sick_right);
}

}  // namespace

MushromTable::MushromTable() {
  Scene::mushroomTable = this;
}

// The background undoes the child's placement. Scale 0.57 is answered by 1 / 0.57, about 1.75, and
// the 30 units the child sits above the centre become 30 / 0.57, about 52.6, in its own
// coordinates. The child's position and scale therefore have to be set before the background's.
void MushromTable::setupChild(patient::Child* child) {
  child->setY(center->y - 30);
  child->setX(center->x);
  child->setScaleY(0.57);
  child->setScaleX(0.57);
  auto& background = *child->background;
  background.setScaleY(1 / child->scaleX());
  background.setScaleX(1 / child->scaleX());
  background.setX(-(child->x() - center->x) / child->scaleY());
  background.setY(-(child->y() - center->y) / child->scaleY());
  child->face->setNeutralPosition(scene::Emotions::NEAUTRAL);
  child->createHeadMoveBendra();
  child->body->startHandsMovemont();
  child->body->type = "mushroom";
}

void MushromTable::setState(int n) {
  runtime::trace("setState", n);
  // Refuses just the current step. A lower number is accepted and would run its step again, so
  // callers must keep the order.
  if (n == id) return;
  id = n;
  if (n == 1) {
    handOver(&MushromTable::initCotton);
  } else if (n == 2) {
    // The sticks go at once, while the pipette's suitcase is still a second away.
    removeCotton();
    handOver(&MushromTable::createPippete);
  }
}

// The delayed closure owns a reference, so the table lives through the 1 s wait. The suitcase's
// listener is a weak method instead, so the suitcase does not keep the table alive. `addOnce` lets
// each opening build one step's tool.
void MushromTable::handOver(void (MushromTable::*onOpen)()) {
  Time::delay(runtime::fn([self = Ref<MushromTable>(this), onOpen] {
                self->showBox();
                self->doctorBox->onComplete->addOnce(runtime::weakMethod(self.get(), onOpen));
              }),
              1);
}

// An empty list counts as all out. The thanks and the suitcase are both booked for 1 s from now,
// so they come together.
void MushromTable::chekMushrooms() {
  const bool allOut = std::all_of(mushrooms.begin(), mushrooms.end(),
                                  [](const Ref<patient::Mushroom2>& m) { return m->removed; });
  if (!allOut) return;
  Scene::child->face->setNeutralPosition(scene::Emotions::NEAUTRAL);
  Time::delay(runtime::method(this, &MushromTable::thankYou), 1);
  setState(1);
}

void MushromTable::thankYou() {
  Scene::child->face->newEmotion(patient::Face::THANK_YOU, true, 2.5);
}

void MushromTable::initCotton() {
  cotton_cup = runtime::make<engine::display::Sprite>();
  auto cup = patient::Pictures::image("cotton/cotton_cup");
  cotton_cup->addChild(cup.get());
  // Measured at full size, before the scale drops to 0.1. The pivot sits at 90% of the height, so
  // a cup 80 high turns about 72 and appears to grow up from near its base.
  cotton_cup->setPivotX(cotton_cup->width() * 0.5);
  cotton_cup->setPivotY(cotton_cup->height() * 0.9);
  cotton_cup->setY(15);
  addChild(cotton_cup.get());
  cotton_cup->setScaleY(0.1);
  cotton_cup->setScaleX(0.1);
  BasicTween::to(
      cotton_cup, 0.4,
      vars({{"scaleX", 0.65}, {"scaleY", 0.65}, {"ease", tween::easing::Back::easeOut()}}));
  SoundManager::playSound("Dezute_stalas", 1, 0, false);
  // Follows the cup so that the stick lies above it; the suitcase is added after both to stay on
  // top.
  createNewStick();
  addChild(doctorBox.get());
}

// Keeps at most one untouched stick waiting: `isStickonbox` stays true until that stick is picked
// up. The counter gives each stick its own title, for example "stic5" when `ids` becomes 5.
void MushromTable::createNewStick() {
  if (isStickonbox) return;
  isStickonbox = true;
  ++ids;
  stick = runtime::make<items::CottonDrag2>();
  stick->title = "stic" + std::to_string(ids);
  stick->setScaleY(items_scale);
  stick->setScaleX(items_scale);
  addChild(stick.get());
  setupCotton(stick.get(), runtime::make<Point>(0, -60),
              runtime::method(this, &MushromTable::stickTaken),
              runtime::method(this, &MushromTable::removeStic), nullptr);
}

// The flag must be cleared first, or `createNewStick` would return without making the replacement.
// From then on `stick` refers to the waiting stick, not the one in the player's hand.
void MushromTable::stickTaken(DragItem*) {
  isStickonbox = false;
  createNewStick();
}

// Runs at every drop, wherever the stick lands: a stick is used once and goes to the bin. Its
// touch listener is removed first so that it cannot be picked up again on the way. `check` comes
// last and looks at what the ears have become.
void MushromTable::removeStic(DragItem* stic) {
  stic->removeEventListener(engine::events::TouchEvent::TOUCH,
                            runtime::method(this, &MushromTable::onTouch));
  auto* pad = dynamic_cast<items::CottonDrag2*>(stic);
  if (!pad) return;
  pad->movetozero();
  bin->putInside(pad);
  check();
}

// Puts the tool at its home and wires it to `onTouch`.
void MushromTable::setupCotton(DragItem* tool, const Ref<Point>& point,
                               const Ref<runtime::Function>& onStartDrag,
                               const Ref<runtime::Function>& onStopDrag,
                               const Ref<runtime::Function>& onMoveDrag) {
  tool->setDefaultPosition(point);
  tool->onStartDrag = onStartDrag;
  tool->onStopDrag = onStopDrag;
  tool->onMoveDrag = onMoveDrag;
  tool->setX(point->x);
  tool->setY(point->y);
  tool->table = Ref<Table>(this);
  const auto listener = runtime::method(this, &MushromTable::onTouch);
  // Removing the listener before adding it lets the same tool be set up again without handling
  // each touch twice.
  tool->removeEventListener(engine::events::TouchEvent::TOUCH, listener);
  tool->addEventListener(engine::events::TouchEvent::TOUCH, listener);
}

// Each pad is handled by itself: no held tool is kept, so a second finger may take the next pad.
void MushromTable::onTouch(engine::events::TouchEvent* e) {
  // A tool of the pads' loop: a pad, or the cotton stick.
  auto* pad = dynamic_cast<items::Cotton*>(e->currentTarget());
  if (!pad || !pad->dragEnable) return;
  // The grip point is stored on the pad itself, which is what keeps two fingers on two pads apart.
  Ref<Point>& localPos = pad->localPos;
  engine::events::Touch* touch = e->getTouch(pad);
  if (!touch) return;
  Ref<Point> p = touch->getLocation(this);
  // Callbacks below may take the pad off the table; this reference keeps it alive until the
  // handler returns.
  Ref<DragItem> keep(pad);
  if (touch->phase() == TouchPhase::BEGAN) {
    // Recorded in the pad's own coordinates, before the start callbacks run. A move without a
    // recorded grip is ignored below.
    localPos = touch->getLocation(pad);
    // Adding the pad again lifts it above the other things on the table.
    addChild(pad);
    pad->startDrag(*localPos);
    if (pad->onStartDrag) (*pad->onStartDrag)(pad);
    if (onItemPickup) (*onItemPickup)(pad);
  } else if (touch->phase() == TouchPhase::MOVED && localPos) {
    const double dx = pad->dragOfset ? pad->dragOfset->x : 0;
    const double dy = pad->dragOfset ? pad->dragOfset->y : 0;
    // The grip is in the pad's own units and is scaled to the table's before it is subtracted.
    // With the finger at 200, a grip of 40, scale 0.5 and no offset, x becomes 200 - 20 = 180.
    // `scaleX` serves both axes, so pads must be scaled evenly.
    pad->setX(p->x - localPos->x * pad->scaleX() + dx);
    pad->setY(p->y - localPos->y * pad->scaleX() + dy);
    if (onIteMove) (*onIteMove)(pad);
    if (pad->onMoveDrag) (*pad->onMoveDrag)();
  } else if (touch->phase() == TouchPhase::ENDED) {
    // The table's drop handler sees the pad first. The pad's own stop callback is last because for
    // a stick it is `removeStic`, which hands the pad to the bin.
    if (onItemDrop) (*onItemDrop)(pad);
    pad->stopDrag();
    if (pad->onStopDrag) (*pad->onStopDrag)(pad);
  }
}

// One call advances at most one step. Step 1 needs both ears clear, step 2 needs the redness gone
// from both, and at other step numbers nothing happens. It must be called after each change to an
// ear.
void MushromTable::check() {
  if (id == 1) {
    if (!leftEar().isClear || !rightEar().isClear) return;
    setState(2);
    Scene::child->face->newEmotion(patient::Face::THANK_YOU, true, 2.5);
  } else if (id == 2) {
    if (leftEar().rednessOn || rightEar().rednessOn) return;
    scene::ChildScene::childScene->showFinal();
  }
}

void MushromTable::removeCotton() {
  BasicTween::to(cotton_cup, 0.4, vars({{"alpha", 0}}));
  stopDragItem(stick.get());
  // Counts down because removing a child shifts the later ones: after index 3 is removed, index 2
  // is still the next unseen child. Counting up would skip one.
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto* pad = dynamic_cast<items::CottonDrag2*>(getChildAt(i));
    if (!pad) continue;
    // Holds the pad through `removeChild`, so that `dispose` below still has a live object.
    Ref<items::CottonDrag2> keep(pad);
    removeChild(pad);
    pad->dispose();
  }
}

// Builds the bottle in layers: the back half, then the pipette, then the front half, so that the
// pipette seems to stand inside the glass.
void MushromTable::createPippete() {
  Scene::child->face->setNeutralPosition(scene::Emotions::NEAUTRAL);
  auto back = patient::Pictures::image("pipette/bottle_back");
  addChild(back.get());
  bottle_fwd = patient::Pictures::image("pipette/pipitte_bottle");
  // The front half covers the pipette, so it has to let touches through to it.
  bottle_fwd->setTouchable(false);
  // Taken from the front half at full size and used for both halves, which keeps them aligned
  // while they grow from 0.1 to 0.6.
  const double pivotX = bottle_fwd->width() / 2;
  const double pivotY = bottle_fwd->height() * 0.9;
  for (const Ref<Image>& half : {back, bottle_fwd}) {
    half->setPivotX(pivotX);
    half->setPivotY(pivotY);
    shell::setParams(
        *half,
        *vars({{"x", 0.03}, {"y", 5.97}, {"rotation", 0}, {"scaleX", 0.1}, {"scaleY", 0.1}}));
  }
  pipette = runtime::make<items::PipetteDrag>();
  addChild(pipette.get());
  pipette->setScaleY(0.1);
  pipette->setScaleX(0.1);
  addChild(bottle_fwd.get());
  setupDragItem(pipette.get(), runtime::make<Point>(0, -5),
                runtime::method(this, &MushromTable::startDrabPipette),
                runtime::method(this, &MushromTable::stopDragPipette));
  pipette->fill();
  for (const Ref<engine::display::DisplayObject>& grown :
       {Ref<engine::display::DisplayObject>(back), Ref<engine::display::DisplayObject>(bottle_fwd),
        Ref<engine::display::DisplayObject>(pipette)}) {
    BasicTween::to(
        grown, 0.3,
        vars({{"scaleX", 0.6}, {"scaleY", 0.6}, {"ease", tween::easing::Back::easeOut()}}));
  }
  SoundManager::playSound("Bonkutete_su_pipete_stalas", 1, 0, false);
  addChild(doctorBox.get());
}

void MushromTable::startDrabPipette(DragItem*) {
  Scene::child->face->newEmotion("eNustebusiTeigiamai", false, 1);
  // Points out one ear at a time, the left one first; the right one is shown once the left has no
  // redness.
  if (leftEar().rednessOn) {
    leftEar().showSiluet();
  } else if (rightEar().rednessOn) {
    rightEar().showSiluet();
  }
  // Lifts the pipette out from behind the front glass for the drag. `stopDragPipette` adds the
  // glass again to cover it.
  addChild(pipette.get());
}

void MushromTable::stopDragPipette(DragItem*) {
  addChild(bottle_fwd.get());
  Scene::child->face->newEmotion(scene::Emotions::NEAUTRAL, false, 1);
  // Both are hidden because which ear was shown is not remembered, and its redness may have
  // changed during the drag.
  leftEar().hideSiluet();
  rightEar().hideSiluet();
}

// Makes the same pipette ready for another use: registered again with its home and callbacks,
// refilled, and covered by the front glass.
void MushromTable::renewPipette() {
  leftEar().hideSiluet();
  rightEar().hideSiluet();
  setupDragItem(pipette.get(), runtime::make<Point>(0, -5),
                runtime::method(this, &MushromTable::startDrabPipette),
                runtime::method(this, &MushromTable::stopDragPipette));
  pipette->fill();
  addChild(bottle_fwd.get());
}

// `onTouch` ignores a pad whose `dragEnable` is false, so this makes a stick respond again. Other
// tools, and null, are left alone.
void MushromTable::renewStick(DragItem* tool) {
  if (auto* pad = dynamic_cast<items::CottonDrag2*>(tool)) pad->dragEnable = true;
}

}  // namespace clinic::table
