/*
 * Runs the X-ray case as a chain of callbacks. The screen `tv` slides in over the skeleton view, a
 * new touch on the fracture point opens the bone window, and that window's return signal brings
 * the table top back and leads on to the suitcase and the cast. Wherever `tv` sits, `placeWindow`
 * turns its position into the place of the view's window. The delays and the slide-in call back
 * into this table, so `dispose` has to stop them before the references go.
 */
#include "clinic/table/RentgenTable.h"

#include "clinic/items/GypsDrag.h"
#include "clinic/patient/BodyRentgen.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/RentgenWindow1.h"
#include "clinic/patient/RentgenWindow2.h"
#include "clinic/patient/RentgenWindow3.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"
#include "runtime/core/Trace.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"
#include "tween/easing/Elastic.h"

namespace clinic::table {

using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using scene::Scene;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(RentgenTable, "clinic.table::RentgenTable", c.base<Table>())

RentgenTable::RentgenTable() {
  Scene::rentgenTable = this;
  // The table top stays hidden during the X-ray phase, until `renturnToScene` shows it again.
  panel->setVisible(false);
  bin->setVisible(false);
}

void RentgenTable::create() {
  createTv();
}

void RentgenTable::setupChild(patient::Child* child) {
  child->setY(center->y - 70);
  child->setX(center->x + 50);
  child->setScaleY(0.65);
  child->setScaleX(0.65);
  // Has to come after the position and scale are set, because the room's place is worked out from
  // them.
  keepBackground(*child);
  child->face->setNeutralPosition(scene::Emotions::NEAUTRAL);
  runtime::trace("Emo E_LIUDNA_CRY");
  Scene::child->createHeadMoveBendra();
  child->face->addTears();
}

// Cancels the patient's offset from `center` and its scale. At scale 0.65 the room gets 1 / 0.65,
// about 1.54, and a patient 50 to the right of `center` gives an x of -50 / 0.65, about -77. The
// result is not updated by itself, so call this again after each change to the patient's place or
// scale.
void RentgenTable::keepBackground(patient::Child& child) {
  auto& background = *child.background;
  background.setScaleY(1 / child.scaleX());
  background.setScaleX(1 / child.scaleX());
  background.setX(-(child.x() - center->x) / child.scaleY());
  background.setY(-(child.y() - center->y) / child.scaleY());
}

void RentgenTable::createTv() {
  runtime::trace("Craete tv");
  tv = runtime::make<items::RentgenDrag>();
  addChild(tv.get());
  setupDragItem(tv.get(), runtime::make<Point>(-110, -380),
                runtime::method(this, &RentgenTable::ontart));
  // Lifts the screen 170 units above the resting place that `setupDragItem` has just set, so this
  // must follow that call; the tween then brings it back down to -380.
  tv->setY(-550);
  placeWindow(0, 0);
  BasicTween::to(tv, 2,
                 vars({{"y", -380},
                       {"ease", tween::easing::Elastic::easeOut()},
                       {"delay", 0.5},
                       {"onUpdate", runtime::method(this, &RentgenTable::updatemaske)}}));
  SoundManager::playSound("Rengeno_ivaziavimas", 1, 0, false);
  // With the flag and the handler both set, `Table::onTouch` passes the screen's touch events on
  // to `onTouchH` after its own drag handling.
  multiTouch = true;
  multiTouchHanler = runtime::method(this, &RentgenTable::onTouchH);
}

// Converts the tool's `hitPoint` to table units by scale and position, then through global
// coordinates into the skeleton view. With the tool at x -110 and scale 0.5, a `hitPoint` x of 40
// becomes -90. The offset is added last, so `dx` and `dy` are in the view's units.
void RentgenTable::placeWindow(double dx, double dy) {
  patient::BodyRentgenBlack& view = *Scene::child->body_rentgen;
  const Point tip(tv->x() + tv->hitPoint->x * tv->scaleX(),
                  tv->y() + tv->hitPoint->y * tv->scaleY());
  const Ref<Point> q = view.globalToLocal(*localToGlobal(tip));
  view.showWindowAt(Point(q->x + dx, q->y + dy));
}

void RentgenTable::updatemaske() {
  placeWindow(-110, -40);
}

// Called from `Table::began` before the table first moves the screen under the finger.
void RentgenTable::ontart(items::DragItem*) {
  placeWindow(-94, -62);
  if (auto* body = dynamic_cast<patient::BodyRentgen*>(Scene::child->body.get())) body->stopMove();
}

void RentgenTable::onTouchH(engine::events::TouchEvent* e) {
  auto* tool = dynamic_cast<items::DragItem*>(e->currentTarget());
  if (!tool) return;
  // Looks at all touches on the screen, not only the dragging finger, so a second finger can also
  // find the fracture.
  for (const Ref<engine::events::Touch>& touch : e->getTouches(tool)) {
    if (touch->phase() != engine::events::TouchPhase::BEGAN) continue;
    // Happens on any new touch, even one that misses the fracture.
    Scene::child->stopHeadMove();
    patient::BodyRentgenBlack& view = *Scene::child->body_rentgen;
    const Ref<Point> q = view.globalToLocal(*tv->localToGlobal(*touch->getLocation(tv.get())));
    if (!view.hitpoint->hit(*q)) continue;
    openWindow();
    // One window per visit, even when several fingers land on the fracture at once.
    return;
  }
}

void RentgenTable::openWindow() {
  const auto& setup = shell::Setup::values();
  if (setup.isGirl) {
    overlapRentgen = runtime::make<patient::RentgenWindow1>();
  } else if (setup.isBoy) {
    overlapRentgen = runtime::make<patient::RentgenWindow2>();
  } else {
    overlapRentgen = runtime::make<patient::RentgenWindow3>();
  }
  addChild(overlapRentgen.get());
  const auto& screen = *shell::Game::screenSize();
  // Centres a 374 by 518 area on the screen; taking off `x()` and `y()` turns the screen position
  // into a table position.
  overlapRentgen->setX(screen.x - x() + (screen.width - 374) / 2);
  overlapRentgen->setY(screen.y - y() + (screen.height - 518) / 2);
  Time::delay(runtime::method(this, &RentgenTable::removeRentgen), 0.3);
  overlapRentgen->onReturn->addOnce(runtime::weakMethod(this, &RentgenTable::renturnToScene));
  addChild(overlapRentgen.get());
  // The screen stays in the drag loop until `removeRentgen` runs 0.3 seconds later. With the flag
  // down its touches no longer reach `onTouchH`, so they cannot open a second window.
  multiTouch = false;
}

void RentgenTable::removeRentgen() {
  stopDragItem(tv.get());
  // The slide-in may still be running; ending it stops the `updatemaske` calls before the skeleton
  // view is removed.
  BasicTween::killTweensOf(tv);
  tv->removeFromParent(true);
  Scene::child->body_rentgen->remove();
}

void RentgenTable::renturnToScene() {
  patient::Child& child = *Scene::child.operator->();
  panel->setVisible(true);
  auto* body = dynamic_cast<patient::BodyRentgen*>(child.body.get());
  // The cast phase needs a `BodyRentgen`; any other body raises an error here, whereas `ontart`
  // just passes over it.
  if (!body) runtime::throwNullReference();
  body->prepareHand();
  SoundManager::setVolume("P_fonas", shell::Setup::values().fonasSoundLevel);
  child.setX(center->x);
  child.setScaleY(0.6);
  child.setScaleX(0.6);
  if (shell::Setup::values().isAfro) {
    child.setScaleY(0.55);
    child.setScaleX(0.55);
    // Counts from the current y: 186, as `setupChild` sets it with the default `center`, would
    // become 166.
    child.setY(child.y() - 20);
  }
  if (overlapRentgen) addChild(overlapRentgen.get());
  child.face->setNeutralPosition(scene::Emotions::NEAUTRAL);
  keepBackground(child);
  Time::delay(runtime::method(this, &RentgenTable::handOverCast), 1);
}

void RentgenTable::handOverCast() {
  showBox();
  doctorBox->onComplete->addOnce(runtime::weakMethod(this, &RentgenTable::createGyps));
}

void RentgenTable::createGyps() {
  auto cast = runtime::make<items::GypsDrag>();
  addChild(cast.get());
  setupDragItem(cast.get(), runtime::make<Point>(0, -30));
  cast->setScaleY(0.1);
  cast->setScaleX(0.1);
  BasicTween::to(
      cast, 0.3,
      vars({{"scaleX", 0.55}, {"scaleY", 0.55}, {"ease", tween::easing::Back::easeOut()}}));
  SoundManager::playSound(cast->itemSound, 1);
  // Added again so that the suitcase stays in front of the new cast.
  addChild(doctorBox.get());
}

void RentgenTable::dispose() {
  Time::clearDelay(runtime::method(this, &RentgenTable::removeRentgen));
  Time::clearDelay(runtime::method(this, &RentgenTable::handOverCast));
  // `tv` is null when `create` has not run, hence the check.
  if (tv) BasicTween::killTweensOf(tv);
  Table::dispose();
  tv.reset();
  overlapRentgen.reset();
}

}  // namespace clinic::table
