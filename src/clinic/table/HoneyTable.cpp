/*
 * Runs the bee-sting case from progress reports instead of a fixed timeline. The bumps' flags move
 * it on through `checkBumps` and `checkBumps2`, and `setState` answers by scheduling the next
 * tool: first the cream, then the napkin box. The bees and the moustache are independent of those
 * steps and are judged together in `check`, which ends the visit. Delayed tool creation is booked
 * by method, so that `dispose` can cancel it.
 */
#include "clinic/table/HoneyTable.h"

#include <algorithm>

#include "clinic/patient/BiteBump.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/Moustache.h"
#include "clinic/patient/Sirse.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Particles.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/events/TouchPhase.h"
#include "runtime/core/Trace.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"

namespace clinic::table {

using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(HoneyTable, "clinic.table::HoneyTable", c.base<Table>())

HoneyTable::HoneyTable() {
  scene::Scene::honeyTable = this;
}

// Cancels the child's scale and offset for the background, so its origin falls on the origin of
// the child's parent. With the child at x 300 and scale 0.5, the background gets scale 2 and x
// -600, and 300 + 0.5 * -600 = 0. Both background scales come from `scaleX`, so the child is
// expected to be scaled evenly.
void HoneyTable::setupChild(patient::Child* child) {
  auto& background = *child->background;
  background.setScaleY(1 / child->scaleX());
  background.setScaleX(1 / child->scaleX());
  background.setX(-child->x() / child->scaleX());
  background.setY(-child->y() / child->scaleY());
}

void HoneyTable::setState(int n) {
  runtime::trace("setState", n);
  if (n <= id) return;
  id = n;
  if (n == 1) {
    // Passed as a method and not as a lambda: `dispose` builds an equal method handle to clear
    // this delay.
    Time::delay(runtime::method(this, &HoneyTable::initCream), 1);
  } else if (n == 2) {
    // Makes room for the box at x 50: the cream's home moves from x 50 to -20 and the tube slides
    // from 0 to -80. Both objects must exist by now, so step 2 has to come after `initCream` has
    // run.
    setupDragItem(cream.get(), runtime::make<Point>(-20, -10));
    BasicTween::to(creameTube, 0.3, vars({{"x", -80}}));
    Time::delay(runtime::method(this, &HoneyTable::initBox), 0.5);
  }
}

// Call it after a sting comes out. An empty list passes the test, and repeated calls are absorbed
// by `setState`.
void HoneyTable::checkBumps() {
  if (std::all_of(bumps.begin(), bumps.end(), [](const auto& b) { return b->removed; })) {
    setState(1);
  }
}

void HoneyTable::checkBumps2() {
  if (std::all_of(bumps.begin(), bumps.end(), [](const auto& b) { return b->cleared; })) {
    setState(2);
  }
}

// Has to be called again after the moustache is wiped if the last bee went first, since that
// earlier call stops the buzz but cannot end the visit. While a bee is left, the moustache is not
// looked at.
void HoneyTable::check() {
  const auto left =
      std::count_if(sirses.begin(), sirses.end(), [](const auto& bee) { return !bee->removed; });
  runtime::trace("id::", static_cast<double>(left));
  if (left != 0) return;
  SoundManager::stopLoop("sirse_sound");
  if (scene::Scene::child->face->moustache->cleared) scene::Scene::childScene->showFinal();
}

// The juggler advances the particles; without it the burst would not animate. Emission stops after
// 0.3 s, and the closure holds the burst itself, so it does not need the table.
void HoneyTable::announce(double x) {
  SoundManager::playSound("Raktas_01", 1, 0, false);
  auto burst = scene::Particles::createTableParticle();
  addChild(burst.get());
  burst->setX(x);
  burst->setY(0);
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(burst);
  burst->start();
  Time::delay(runtime::fn([burst] { burst->stop(); }), 0.3);
}

Ref<engine::display::Sprite> HoneyTable::popIn(const char* texture) {
  auto picture = runtime::make<engine::display::Sprite>();
  auto image = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture(texture));
  picture->addChild(image.get());
  // The pivot is measured before the picture shrinks. A picture 200 wide gets pivot 100; measured
  // at scale 0.1 it would get 10 and grow off-centre.
  picture->setPivotX(picture->width() * 0.5);
  picture->setPivotY(picture->height() * 0.5);
  addChild(picture.get());
  picture->setScaleY(0.1);
  picture->setScaleX(0.1);
  BasicTween::to(picture, 0.3, vars({{"scaleX", items_scale}, {"scaleY", items_scale}}));
  return picture;
}

void HoneyTable::initCream() {
  runtime::trace("init cream");
  announce(0);
  creameTube = popIn("cream/cream_tube");
  creameTube->addEventListener(engine::events::TouchEvent::TOUCH,
                               runtime::method(this, &HoneyTable::onTouchCream));
  cream = runtime::make<items::CreamDrag>();
  cream->setScaleY(items_scale);
  cream->setScaleX(items_scale);
  addChild(cream.get());
  setupDragItem(cream.get(), runtime::make<Point>(50, -10),
                runtime::method(this, &HoneyTable::onStartDrafCream));
  // A hidden blob cannot be touched: the tube has to squeeze it out first.
  cream->setVisible(false);
}

void HoneyTable::onTouchCream(engine::events::TouchEvent* e) {
  const auto touches = e->getTouches(this);
  if (touches.empty()) return;
  // `isCreamOn` means a blob is out and not yet picked up. Further presses are ignored meanwhile,
  // so the blob's pop-in is not restarted under the player's finger.
  if (touches.front()->phase() != engine::events::TouchPhase::BEGAN || isCreamOn) return;
  isCreamOn = true;
  cream->setScaleY(0.1);
  cream->setScaleX(0.1);
  BasicTween::to(cream, 0.3, vars({{"scaleX", 0.3}, {"scaleY", 0.3}}));
  cream->setVisible(true);
}

// Cleared at pick-up, not at the drop, so the tube answers again as soon as the blob is taken.
// There is one `cream` object, shown again by each squeeze.
void HoneyTable::onStartDrafCream(items::DragItem*) {
  isCreamOn = false;
}

// The burst, the box and the napkin's home share x 50, so they appear in one spot.
void HoneyTable::initBox() {
  announce(50);
  box = popIn("napkin/napkin_box");
  box->setX(50);
  layNapkin();
}

// Each call builds a new napkin and `napkin` then refers to the newest. It is added after the box,
// so it lies on top.
void HoneyTable::layNapkin() {
  napkin = runtime::make<items::NapkinDarg>();
  napkin->setScaleY(items_scale);
  napkin->setScaleX(items_scale);
  addChild(napkin.get());
  setupDragItem(napkin.get(), runtime::make<Point>(50, -10), nullptr,
                runtime::method(this, &HoneyTable::onStopDragNapkin));
}

// The napkin went into the bin; without a fresh one a moustache still sticky could never be
// wiped clean and the visit could not end.
void HoneyTable::onStopDragNapkin(items::DragItem*) {
  if (!scene::Scene::child->face->moustache->cleared) layNapkin();
}

void HoneyTable::dispose() {
  // Cancels tools that are still due, which would otherwise be created on a table already disposed
  // of.
  for (auto step : {&HoneyTable::initCream, &HoneyTable::initBox}) {
    Time::clearDelay(runtime::method(this, step));
  }
  for (const auto& picture : {creameTube, box}) {
    // The case can be left at any step, so the tube, the box and the cream may not have been
    // created.
    if (picture) BasicTween::killTweensOf(picture);
  }
  if (cream) BasicTween::killTweensOf(cream);
  Table::dispose();
  SoundManager::stopLoop("sirse_sound");
}

}  // namespace clinic::table
