/*
 * Drives the splinters case through `setState`, which shows a thank-you and, after a pause, calls
 * the suitcase or the finale. The suitcase's completion signal then builds the tool: the spray
 * directly, the plasters by way of a two-part box whose opening tween ends in `initPlaster`. One
 * plaster tool serves for all the plasters, rising out of the box again after a drop until state 3
 * removes it. Pending delays and tweens point back to this table and are stopped in `dispose`.
 */
#include "clinic/table/SplinterTable.h"

#include "clinic/patient/Child.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "runtime/core/Trace.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::table {

using engine::display::Image;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;
using tween::easing::Back;

RUNTIME_DEFINE_CLASS(SplinterTable, "clinic.table::SplinterTable", c.base<Table>())

SplinterTable::SplinterTable() {
  scene::Scene::splinterTable = this;
  setY(448);
}

SplinterTable& SplinterTable::current() {
  return *scene::Scene::splinterTable.operator->();
}

void SplinterTable::setupChild(patient::Child* patient) {
  child = Ref<patient::Child>(patient);
  child->setY(center->y - 70);
  child->setX(center->x);
  child->setScaleY(0.75);
  child->setScaleX(0.75);
  // Cancels the patient's offset and scale, so those must be set first. At scale 0.75 the room
  // gets about 1.33, and the 70 units the patient stands above `center` become a y of 70 / 0.75,
  // about 93.
  auto& background = *child->background;
  background.setScaleY(1 / child->scaleX());
  background.setScaleX(1 / child->scaleX());
  background.setX(-(child->x() - center->x) / child->scaleY());
  background.setY(-(child->y() - center->y) / child->scaleY());
  scene::Scene::child->createHeadMoveBendra();
  child->face->setNeutralPosition(scene::Emotions::NEAUTRAL);
  child->face->returnToNeutral();
}

void SplinterTable::setState(int n) {
  runtime::trace("setState", n);
  // This also keeps a repeated call from starting a second hand-over. A jump from 0 to 2 skips the
  // spray, and a number above 3 is recorded without starting a step.
  if (n <= id) return;
  id = n;
  if (n == 1) {
    scene::Scene::child->face->setNeutralPosition(scene::Emotions::NEAUTRAL);
    thank();
    child->stopHeadMove();
    Time::delay(runtime::method(this, &SplinterTable::handOverSpray), 1.2);
  } else if (n == 2) {
    thank();
    Time::delay(runtime::method(this, &SplinterTable::handOverBox), 1.0);
  } else if (n == 3) {
    thank();
    Time::delay(runtime::method(this, &SplinterTable::finish), 2.0);
  }
}

// The 2.3 seconds asked for are longer than the pauses of 1.2, 1.0 and 2.0 in `setState`, so the
// next step begins before that time is up.
void SplinterTable::thank() {
  scene::Scene::child->face->newEmotion(patient::Face::THANK_YOU, true, 2.3);
}

void SplinterTable::handOverSpray() {
  showBox();
  // The same suitcase later brings the plasters, so the listener must fire once; a lasting one
  // would make another spray then.
  doctorBox->onComplete->addOnce(runtime::weakMethod(this, &SplinterTable::initSpray));
}

void SplinterTable::handOverBox() {
  showBox();
  doctorBox->onComplete->addOnce(runtime::weakMethod(this, &SplinterTable::initBox));
}

void SplinterTable::finish() {
  // Without a current visit scene the case ends with no finale.
  if (scene::ChildScene* visit = scene::ChildScene::childScene.get()) visit->showFinal();
}

void SplinterTable::initSpray() {
  spray = runtime::make<items::SprayDrag>();
  spray->setScaleX(items_scale);
  spray->setScaleY(items_scale);
  addChild(spray.get());
  setupDragItem(spray.get(), runtime::make<Point>(0, -10));
  SoundManager::playSound(spray->itemSound, 1, 0, false);
  addChild(doctorBox.get());
}

void SplinterTable::initBox() {
  top_ = runtime::make<Image>(shell::Game::assets()->getTexture("plastersbox/top"));
  addChild(top_.get());
  top_->setScaleX(0.1);
  top_->setScaleY(0.1);
  top_->setTouchable(false);
  addChild(top_.get());
  bottom = runtime::make<Image>(shell::Game::assets()->getTexture("plastersbox/bottom"));
  addChild(bottom.get());
  // Both parts take their pivot from the bottom's size, so they grow around the same point and
  // stay aligned. A bottom 200 high gives a pivot y of 160.
  for (Image* part : {top_.get(), bottom.get()}) {
    part->setPivotX(bottom->width() / 2);
    part->setPivotY(bottom->height() * 0.8);
  }
  bottom->setScaleX(0.1);
  bottom->setScaleY(0.1);
  // Puts the bottom in front of the top again; the plaster tool later sits between the two.
  addChild(bottom.get());
  bottom->setTouchable(false);
  top_->setAlpha(1);
  bottom->setAlpha(1);
  BasicTween::to(
      top_, 0.3,
      vars({{"scaleX", items_scale}, {"scaleY", items_scale}, {"ease", Back::easeOut()}}));
  // Both tweens last 0.3 seconds, and only this one reports its end, so `initPlaster` runs once,
  // with the box at full size.
  BasicTween::to(bottom, 0.3,
                 vars({{"scaleX", items_scale},
                       {"scaleY", items_scale},
                       {"ease", Back::easeOut()},
                       {"onComplete", runtime::method(this, &SplinterTable::initPlaster)}}));
  SoundManager::playSound("Dezute_stalas", 1, 0, false);
  addChild(doctorBox.get());
}

void SplinterTable::initPlaster() {
  runtime::trace(":::initPlaster");
  napkinTool = runtime::make<items::PlasterDarg>();
  napkinTool->setScaleY(0.4);
  napkinTool->setScaleX(0.4);
  addChild(napkinTool.get());
  setupDragItem(napkinTool.get(), runtime::make<Point>(0, -50), nullptr,
                runtime::method(this, &SplinterTable::onStop));
  // Must follow `setupDragItem`, which sets the y of -50 that `rise` takes as its end: the tool
  // starts at -20 and moves up to -50.
  rise(30);
}

void SplinterTable::rise(double depth) {
  const double y0 = napkinTool->y();
  napkinTool->setY(y0 + depth);
  BasicTween::to(napkinTool, 0.3, vars({{"y", y0}, {"ease", Back::easeOut()}}));
  // Picking the tool up brings it to the front, so the bottom is added again to cover it as it
  // rises.
  addChild(bottom.get());
}

// `Table::ended` calls this after `stopDrag`, and `rise` ends at whatever y the tool has by then.
// In state 3 the tool is taken off the table instead; the `contains` check allows for one already
// removed.
void SplinterTable::onStop(items::DragItem*) {
  if (!napkinTool) return;
  if (id == 3) {
    if (contains(napkinTool.get())) removeChild(napkinTool.get(), true);
    return;
  }
  napkinTool->setAlpha(1);
  rise(25);
}

void SplinterTable::react(std::span<const char* const> labels, double seconds) {
  const int count = static_cast<int>(labels.size());
  if (splinterCounter >= 0 && splinterCounter < count) {
    scene::Scene::child->face->newEmotion(labels[splinterCounter], true, seconds);
  }
  // If a longer list left the counter at 4, a list of three shows nothing, the counter goes to 5
  // and then to 0, and the next call shows the first label. An empty list also sets it to 0.
  if (++splinterCounter >= count) splinterCounter = 0;
}

void SplinterTable::dispose() {
  using Step = void (SplinterTable::*)();
  for (Step delayed :
       {&SplinterTable::handOverSpray, &SplinterTable::handOverBox, &SplinterTable::finish}) {
    Time::clearDelay(runtime::method(this, delayed));
  }
  // The box may not exist yet. If it is still opening, ending the tween also keeps `initPlaster`
  // from running on a disposed table.
  for (Image* part : {top_.get(), bottom.get()})
    if (part) BasicTween::killTweensOf(Ref<Image>(part));
  if (napkinTool) BasicTween::killTweensOf(napkinTool);
  child.reset();
  Table::dispose();
}

}  // namespace clinic::table
