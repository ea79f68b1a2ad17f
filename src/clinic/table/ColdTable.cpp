/*
 * Runs the treatment of a cold as a sequence of numbered states from -1 to 6. setState starts what
 * each state brings, mostly through handOver, which shows the box and creates the next tool when
 * the box completes. The tools come in the order thermometer, cup or spoon, napkins, seawater and
 * spray, and several of their drag callbacks lead back to setState. Delays and tweens run
 * alongside, so the order of calls and the state checks in the callbacks matter.
 */
#include "clinic/table/ColdTable.h"

#include "clinic/particles/SmokeParticle.h"
#include "clinic/patient/BodyCold.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "clinic/shell/setParams.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "runtime/core/Random.h"
#include "runtime/core/Trace.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"
#include "tween/easing/Quad.h"

namespace clinic::table {

using engine::display::DisplayObject;
using engine::display::Image;
using items::DragItem;
using patient::CursorMovement;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using scene::Scene;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(ColdTable, "clinic.table::ColdTable", c.base<Table>())

namespace {

// Looks up the current child at each call, so a patient with a face has to be in place.
patient::Face& face() {
  return *Scene::child->face;
}

Ref<patient::Child> patientRef() {
  return Ref<patient::Child>(Scene::child.operator->());
}

Ref<runtime::DynamicObject> scaled(double scale) {
  return vars({{"scaleX", scale}, {"scaleY", scale}});
}

}  // namespace

ColdTable::ColdTable() {
  Scene::coldTable = this;
}

void ColdTable::setupChild(patient::Child* child) {
  child->setY(center->y - 20);
  child->setScaleX(0.7);
  child->setScaleY(0.7);
  // The room keeps its full size and place while the patient is drawn smaller.
  auto& background = *child->background;
  // The background is a child of the patient and inherits its scale: at 0.7 it gets 1 / 0.7, about
  // 1.43, and the two cancel out.
  background.setScaleX(1 / child->scaleX());
  background.setScaleY(1 / child->scaleX());
  background.setX((center->x - child->x()) / child->scaleY());
  // The offset is divided by the scale because it is measured inside the patient: 20 / 0.7 is
  // about 28.6, which comes out as 20 points and lands on the centre again.
  background.setY((center->y - child->y()) / child->scaleY());
}

void ColdTable::create() {
  // The guard in setState lets this through only while the state is still below -1.
  setState(-1);
  face().createPerspiration();
  face().setNeutralPosition(scene::Emotions::NEAUTRAL);
}

// A repeated or lower id returns before anything happens, so a state's delays are not started
// twice. A higher id may skip states, and the steps of the skipped ones are then not run.
void ColdTable::setState(int id) {
  // The case only moves forward.
  if (id <= state) return;
  switch (id) {
    case -1:
      handOver(&ColdTable::initThermometer, 1.5);
      CursorMovement::state().sneezing_on = true;
      break;
    case 0: {
      // A boy gets the syrup every time; for the others it is an even chance between syrup and
      // cup.
      const bool syrup = runtime::Random::next() < 0.5 || shell::Setup::values().isBoy;
      handOver(syrup ? &ColdTable::initDrugs : &ColdTable::initCup, 0.7);
      break;
    }
    case 1:
      CursorMovement::state().sneezing_on = false;
      // Both delays count from now: the reading changes after 0.7 s, and the box with the napkins
      // comes after 4.5 s.
      readingLater(2);
      handOver(&ColdTable::initNapkin, 4.5);
      break;
    case 2:
      // The nose is captured now, so the delayed call does not depend on who the current child is
      // by then.
      Time::delay(runtime::fn([nose = face().nose] { nose->createDrop2(); }), 0.5);
      break;
    case 3:
      Time::delay(runtime::fn([nose = face().nose] { nose->createDrop3(); }), 0.5);
      break;
    // Reached with the third used napkin, so the napkin and its box are cleared away before the
    // seawater comes.
    case 4:
      face().setNeutralPosition(scene::Emotions::NEAUTRAL);
      thankYou();
      removeNapkin();
      readingLater(3);
      handOver(&ColdTable::createSeawater, 4.5);
      break;
    case 5:
      thankYou();
      CursorMovement::state().moveHead = true;
      face().setNeutralPosition(scene::Emotions::NEAUTRAL);
      readingLater(4);
      handOver(&ColdTable::initSpray, 4.5);
      break;
    case 6:
      thermometer->setTemp(5);
      // The fade starts at 1.5 s, half a second after the final is asked for, and runs alongside
      // it.
      BasicTween::to(thermometer, 0.5, vars({{"alpha", 0}, {"delay", 1.5}}));
      Time::delay(runtime::fn([] { scene::ChildScene::childScene->showFinal(); }), 1);
      break;
    default:
      break;
  }
  // Stored after the switch, so whatever the cases call directly still sees the old state, while a
  // caller such as onStopDragNapkin reads the new one once setState returns.
  state = id;
  Table::setState(id);
}

// Waits, shows the box and calls creator on this table when the box completes. The counted
// reference keeps the table alive through both waits, and addOnce keeps a later box from creating
// the same tool again. The listener is added after showBox, so the completion has to come later
// than that call.
void ColdTable::handOver(Creator creator, double delay) {
  Time::delay(runtime::fn([self = Ref<ColdTable>(this), creator] {
                self->showBox();
                self->doctorBox->onComplete->addOnce(
                    runtime::fn([self, creator] { ((*self).*creator)(); }));
              }),
              delay);
}

// Captures the thermometer as it is at the call, so initThermometer must have run before.
void ColdTable::readingLater(int reading) {
  Time::delay(runtime::fn([tool = thermometer, reading] { tool->setTemp(reading); }), 0.7);
}

void ColdTable::thankYou() {
  face().newEmotion(patient::Face::THANK_YOU, true, 2.3);
}

void ColdTable::place(DragItem* tool, double x, double y, const Ref<runtime::Function>& onStart,
                      const Ref<runtime::Function>& onStop, const Ref<runtime::Function>& onMove) {
  addChild(tool);
  setupDragItem(tool, runtime::make<Point>(x, y), onStart, onStop, onMove);
  // Added last, so that the box is drawn over the new tool.
  addChild(doctorBox.get());
}

// Writes the easing into the caller's object, so each call needs its own. The easing overshoots
// the end values a little before it settles on them.
void ColdTable::popIn(const Ref<DisplayObject>& target, double duration,
                      Ref<runtime::DynamicObject> to) {
  to->setProperty("ease", tween::easing::Back::easeOut());
  BasicTween::to(target, duration, to);
}

void ColdTable::initThermometer() {
  thermometer = runtime::make<items::ThermometerDrag>();
  place(thermometer.get(), 0, -10, runtime::method(this, &ColdTable::startDragThermo),
        runtime::method(this, &ColdTable::stopDragThermo));
  // The small start scale has to be set before popIn, which tweens from the values the tool has
  // then.
  shell::setParams(*thermometer, *scaled(0.3));
  popIn(thermometer, 0.2, scaled(0.8 * items_scale));
  SoundManager::playSound("Termometras_stalas", 1);
}

void ColdTable::initCup() {
  cup = runtime::make<items::CupDrag>();
  place(cup.get(), -20, -60, runtime::method(this, &ColdTable::onCupStart),
        runtime::method(this, &ColdTable::onStopCup), runtime::method(this, &ColdTable::onMoveCup));
  shell::setParams(
      *cup, *vars({{"x", -14.53}, {"y", -25}, {"rotation", 0}, {"scaleX", 0.2}, {"scaleY", 0.2}}));
  popIn(cup, 0.2,
        vars({{"x", -35.15}, {"y", -61.09}, {"rotation", 0}, {"scaleX", 0.5}, {"scaleY", 0.5}}));
  prt_smoke = runtime::make<tools::display::ParticleSystem>(
      particles::SmokeParticle::staticClassInfo(), 0.4);
  addChild(prt_smoke.get());
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(prt_smoke);
  prt_smoke->start();
  // The cup is still at its start values here: -14.53 + 5 puts the emitter at x -9.53, and -25 -
  // 50 at y -75.
  prt_smoke->setEmitterX(cup->x() + 5);
  prt_smoke->setEmitterY(cup->y() - 50);
  SoundManager::playSound("Puodukas_stalas", 1);
}

void ColdTable::initDrugs() {
  bottle = runtime::make<Image>(shell::Game::assets()->getTexture("drugs/bottle"));
  shell::setParams(*bottle, *scaled(0.1));
  // With this pivot the bottle grows around the point (70, 140) of its picture, which stays at
  // (-16, -20) on the table.
  bottle->setPivotX(70);
  bottle->setPivotY(140);
  bottle->setX(-16);
  bottle->setY(-20);
  addChild(bottle.get());
  spoon = runtime::make<items::SpoonDrag>();
  place(spoon.get(), 0, 0, nullptr, runtime::method(this, &ColdTable::onSpoonStopDrag));
  spoon->onComplete = runtime::method(this, &ColdTable::spoonComplete);
  shell::setParams(*spoon,
                   *vars({{"x", 0}, {"y", 0}, {"rotation", 0}, {"scaleX", 0.1}, {"scaleY", 0.1}}));
  popIn(spoon, 0.2, vars({{"x", 0}, {"y", 0}, {"rotation", 0}, {"scaleX", 0.5}, {"scaleY", 0.5}}));
  popIn(bottle, 0.2, scaled(0.5));
  SoundManager::playSound("Bonkutete_su_pipete_paemimas", 1);
}

void ColdTable::spoonComplete() {
  spoonOk = true;
}

void ColdTable::initNapkin() {
  box = runtime::make<Image>(shell::Game::assets()->getTexture("napkin/napkin_box"));
  // The napkin box is added before the first napkin, so the napkin lies on top of it.
  addChild(box.get());
  shell::setParams(*box, *vars({{"scaleX", 0.2}, {"scaleY", 0.2}, {"x", -20}, {"y", -20}}));
  popIn(box, 0.2, vars({{"x", -50}, {"y", -60}, {"scaleX", items_scale}, {"scaleY", items_scale}}));
  createNewNapkin();
  // These drops come with the first napkin; createDrop2 and createDrop3 follow in states 2 and 3.
  Time::delay(runtime::fn([nose = face().nose] { nose->creteDrops(); }), 0.4);
  SoundManager::playSound("Dezute_stalas", 1);
}

// The field holds only the newest napkin; the one before it is no longer reachable from here.
void ColdTable::createNewNapkin() {
  napkinTool = runtime::make<items::NapkinDarg>();
  shell::setParams(*napkinTool, *scaled(items_scale));
  place(napkinTool.get(), 0, -25, nullptr, runtime::method(this, &ColdTable::onStopDragNapkin));
}

void ColdTable::createSeawater() {
  seawater = runtime::make<items::SeawaterDrag>();
  place(seawater.get(), 0, 0, runtime::method(this, &ColdTable::onStartDragSpray),
        runtime::method(this, &ColdTable::onStopSprayDrag));
  shell::setParams(*seawater, *scaled(0.2));
  popIn(seawater, 0.3, scaled(items_scale));
  SoundManager::playSound("Dezute_stalas", 1);
}

void ColdTable::initSpray() {
  spray = runtime::make<items::Spray2Drag>();
  shell::setParams(*spray, *scaled(items_scale));
  place(spray.get(), 0, 0, runtime::method(this, &ColdTable::startSprayDrag),
        runtime::method(this, &ColdTable::stopSprayDrag));
  SoundManager::playSound("Bonkute_stalas", 1);
}

void ColdTable::startDragThermo(DragItem*) {
  Scene::coldBody->white->setVisible(true);
  Scene::coldBody->prepare();
}

void ColdTable::stopDragThermo(DragItem*) {
  Scene::coldBody->white->setVisible(false);
  Scene::coldBody->resset();
}

void ColdTable::zoomtermo() {
  // Counted from the start of the zoom: 1 s to move in leaves 4.5 s close up before the return.
  Time::delay(runtime::method(this, &ColdTable::retuntonormal), 5.5);
  BasicTween::to(patientRef(), 1,
                 vars({{"x", 354.56},
                       {"y", 146.94},
                       {"scaleX", 1.46},
                       {"scaleY", 1.46},
                       {"ease", tween::easing::Quad::easeInOut()}}));
}

void ColdTable::retuntonormal() {
  BasicTween::to(patientRef(), 0.5,
                 vars({{"x", 192}, {"y", 236}, {"rotation", 0}, {"scaleX", 0.7}, {"scaleY", 0.7}}));
  // The state changes as the 0.5 s return begins, but its handover waits 0.7 s, so the box appears
  // once the patient is back in place.
  setState(0);
}

void ColdTable::onCupStart(DragItem*) {
  // Adding the smoke again brings it to the front of the table's children.
  addChild(prt_smoke.get());
  prt_smoke->setEmitterX(cup->x() + 40);
  prt_smoke->setEmitterY(cup->y() - 55);
}

void ColdTable::onMoveCup() {
  prt_smoke->setEmitterX(cup->x() + 40);
  prt_smoke->setEmitterY(cup->y() - 65);
}

void ColdTable::onStopCup(DragItem*) {
  runtime::trace("onStopCup");
  // Counts as taken only when some of the drink is gone and the table is still in state 0;
  // otherwise the smoke returns to a fixed spot.
  if (cup->drinkLevel < 1 && state == 0) {
    Time::delay(runtime::method(this, &ColdTable::thankYou), 0.6);
    remedyTaken(cup.get());
  } else {
    prt_smoke->setEmitterX(7);
    prt_smoke->setEmitterY(-70);
  }
}

void ColdTable::onSpoonStopDrag(DragItem*) {
  runtime::trace("onSpoonStopDrag, ", spoon->full, spoonOk);
  // A spoon let go while still full leaves the state as it is.
  if (spoon->full) return;
  remedyTaken(spoon.get());
  BasicTween::to(bottle, 0.2, vars({{"alpha", 0}}));
  Time::delay(runtime::method(this, &ColdTable::thankYou), 0.6);
}

void ColdTable::remedyTaken(DragItem* tool) {
  Scene::coldBody->heal();
  setState(1);
  stopDragItem(tool);
  // Done with: the empty cup or spoon leaves for good.
  tool->removeFromParent(true);
  face().removeRedface();
  // The perspiration comes from create, which makes it before the first tool can appear.
  face().perspiration->stop();
}

void ColdTable::onStopDragNapkin(DragItem* item) {
  runtime::trace("onStopDragNapkin");
  // A used napkin moves the case on by one: dropped in state 1 it gives 2 and a fresh napkin, in
  // state 3 it gives 4 and no further one. An unused napkin is replaced without a change of state.
  if (state >= 1 && state <= 3 && item->used) setState(state + 1);
  if (state >= 4) return;
  napkinTool->used = false;
  createNewNapkin();
}

void ColdTable::removeNapkin() {
  stopDragItem(napkinTool.get());
  // The last napkin is on its way into the bin, which takes care of it.
  if (napkinTool->parent() == this) removeChild(napkinTool.get(), true);
  // Ends a pop-in that may still be running, so that it does not write to the disposed box.
  BasicTween::killTweensOf(box);
  removeChild(box.get(), true);
}

void ColdTable::onStartDragSpray(DragItem*) {
  face().nose->white->setVisible(true);
  // Adding the nose again lifts it above the other parts of the face.
  face().addChild(face().nose.get());
}

void ColdTable::onStopSprayDrag(DragItem*) {
  face().nose->white->setVisible(false);
}

void ColdTable::startSprayDrag(DragItem*) {
  face().openMouth();
  BasicTween::to(patientRef(), 1,
                 vars({{"x", center->x},
                       {"y", center->y - 20},
                       {"scaleX", 2},
                       {"scaleY", 2},
                       {"ease", tween::easing::Quad::easeInOut()}}));
}

void ColdTable::stopSprayDrag(DragItem*) {
  face().closeMouth();
  BasicTween::to(patientRef(), 1,
                 vars({{"x", center->x},
                       {"y", center->y - 20},
                       {"scaleX", 0.7},
                       {"scaleY", 0.7},
                       {"onComplete", runtime::fn([self = Ref<ColdTable>(this)] {
                          patient::ColdMouth* mouth = face().coldMouthClose();
                          // Judged only when the patient is back at normal size. Several drags can
                          // each leave such a callback, and the empty spray field stops those that
                          // come after the cure.
                          if (!mouth || !mouth->allKilled || !self->spray) return;
                          self->setState(6);
                          self->stopDragItem(self->spray.get());
                          self->spray->removeFromParent(true);
                          self->spray.reset();
                        })}}));
}

void ColdTable::dispose() {
  for (const Ref<DisplayObject>& part :
       {Ref<DisplayObject>(box), Ref<DisplayObject>(bottle), Ref<DisplayObject>(thermometer)}) {
    // A running tween would go on changing a part after the table is gone. Parts may be null, as
    // tools are made only when their turn comes: with the cup there is no bottle.
    if (part) BasicTween::killTweensOf(part);
  }
  // Cancels the return set by zoomtermo, which would otherwise move the patient and advance the
  // state of a disposed table.
  Time::clearDelay(runtime::method(this, &ColdTable::retuntonormal));
  Table::dispose();
}

}  // namespace clinic::table
