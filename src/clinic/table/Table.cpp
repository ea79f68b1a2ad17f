/*
 * Builds the shared table and runs a drag loop that holds one tool at a time. `setupDragItem`
 * hooks a tool to `onTouch`, which sends each touch by its phase to `began`, `moved` or `ended`.
 * Between events the drag lives in `dragItem`, `finger_`, `localPos` and `moveState`. The
 * callbacks given to `init` run alongside the tool's own, and a callback may take the tool out
 * with `stopDragItem`, which is why `moved` and `ended` look at `dragItem` again after calling
 * out.
 */
#include "clinic/table/Table.h"

#include "clinic/patient/Child.h"
#include "clinic/scene/Particles.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/setParams.h"
#include "engine/events/TouchPhase.h"
#include "log/Log.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::table {

using engine::events::Touch;
using engine::events::TouchPhase;
using items::DragItem;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Table, "clinic.table::Table", c.base<engine::display::Sprite>())

Table::Table() {
  panel = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("table"));
  panel->setPivotX(panel->width() / 2);
  panel->setScaleY(0.6);
  panel->setScaleX(0.6);
  panel->setX(0);
  panel->setY(-40);
  addChild(panel.get());
  // The suitcase is made here but not yet added as a child; `showBox` does that.
  doctorBox = runtime::make<shell::Drugsbox>(scene::Particles::createTableParticle());
  doctorBox->setY(-200);
  bin = runtime::make<items::Bin>();
  addChild(bin.get());
  shell::setParams(*bin, *vars({{"x", -131.87},
                                {"y", -54.84},
                                {"rotation", -0.01},
                                {"scaleX", 0.51},
                                {"scaleY", 0.51}}));
}

void Table::showBox() {
  addChild(doctorBox.get());
  // The start is set on each call, since one suitcase serves several hand-overs. It slides from
  // 300 to 20 in 1 second, so the 1.1 second delay opens it just after it arrives.
  doctorBox->setY(-155);
  doctorBox->setX(300);
  BasicTween::to(doctorBox, 1, vars({{"x", 20}, {"ease", tween::easing::Back::easeOut()}}));
  tools::utils::Time::delay(runtime::method(this, &Table::openBox), 1.1);
  tools::utils::SoundManager::playSound("Doctor_in", 2.0);
}

void Table::openBox() {
  doctorBox->openBox();
}

// Any of the three may be null; the drag loop tests each before calling it.
void Table::init(const Ref<runtime::Function>& onPickup, const Ref<runtime::Function>& onMove,
                 const Ref<runtime::Function>& onDrop) {
  onItemPickup = onPickup;
  onIteMove = onMove;
  onItemDrop = onDrop;
}

void Table::setupDragItem(DragItem* tool, const Ref<Point>& position,
                          const Ref<runtime::Function>& onStart,
                          const Ref<runtime::Function>& onStop,
                          const Ref<runtime::Function>& onMove) {
  if (!position) runtime::throwNullReference();
  tool->setDefaultPosition(position);
  // A callback left out by the caller is null, so setting a tool up again clears its earlier ones.
  tool->onStartDrag = onStart;
  tool->onStopDrag = onStop;
  tool->onMoveDrag = onMove;
  tool->setX(position->x);
  tool->setY(position->y);
  tool->table = Ref<Table>(this);
  const auto listener = runtime::method(this, &Table::onTouch);
  // Removing the listener first keeps a tool that is set up twice from getting each touch twice.
  tool->removeEventListener(engine::events::TouchEvent::TOUCH, listener);
  tool->addEventListener(engine::events::TouchEvent::TOUCH, listener);
}

// May be called from inside a drag callback. Clearing `dragItem` makes later moves do nothing and
// makes `ended` skip `stopDrag` and the tool's stop callback.
void Table::stopDragItem(DragItem* tool) {
  tool->removeEventListener(engine::events::TouchEvent::TOUCH,
                            runtime::method(this, &Table::onTouch));
  if (dragItem == tool) {
    dragItem.reset();
    finger_.reset();
  }
}

void Table::onTouch(engine::events::TouchEvent* event) {
  auto* tool = dynamic_cast<DragItem*>(event->currentTarget());
  if (!tool) return;
  // While a tool is held, only the finger that picked it up moves or drops it.
  Touch* touch = event->getTouch(tool, std::nullopt, finger_.value_or(-1));
  if (!touch) return;
  const std::string& phase = touch->phase();
  if (phase == TouchPhase::BEGAN) {
    // Leaves before the multi-touch handler too, so that handler does not see this event.
    if (dragItem) return;
    began(*tool, *touch);
  } else if (phase == TouchPhase::MOVED) {
    if (!moved(*touch)) return;
  } else if (phase == TouchPhase::ENDED) {
    ended();
  }
  // Runs after the drag step and gets the whole event, with every finger in it. Phases other than
  // the three above also come here.
  if (multiTouch && multiTouchHanler) (*multiTouchHanler)(Ref<engine::events::TouchEvent>(event));
}

void Table::began(DragItem& tool, Touch& touch) {
  moveState = 0;
  // The grab point is kept in the tool's own units, so `follow` can hold it under the finger even
  // if the tool's scale changes during the drag.
  localPos = touch.getLocation(&tool);
  dragItem = Ref<DragItem>(&tool);
  finger_ = touch.id();
  addChild(&tool);
  tool.startDrag(*localPos);
  if (tool.onStartDrag) (*tool.onStartDrag)(Ref<DragItem>(&tool));
  // A start callback can set `moveState` to another value; the tool then does not follow the
  // finger until it is 0 again.
  if (moveState == 0) follow(touch);
  if (onItemPickup) (*onItemPickup)(Ref<DragItem>(&tool));
}

bool Table::moved(Touch& touch) {
  logs::Log::print(TouchPhase::MOVED);
  if (!dragItem) return false;
  if (moveState == 0) follow(touch);
  if (onIteMove) (*onIteMove)(dragItem);
  // `onIteMove` may have released the tool, so it is checked again.
  if (dragItem && dragItem->onMoveDrag) (*dragItem->onMoveDrag)();
  return true;
}

void Table::ended() {
  logs::Log::print(TouchPhase::ENDED);
  // The copy keeps the tool alive while the drop callback runs, even if that callback clears
  // `dragItem`.
  if (Ref<DragItem> tool = dragItem) {
    if (onItemDrop) (*onItemDrop)(tool);
    // The drop rules may have taken the tool out of the loop; then it stays where it is.
    if (Ref<DragItem> held = dragItem) {
      held->stopDrag();
      if (held->onStopDrag) (*held->onStopDrag)(held);
    }
  }
  tableItem.reset();
  dragItem.reset();
  finger_.reset();
  moveState = 0;
}

void Table::follow(const Touch& touch) {
  const Ref<Point> p = touch.getLocation(this);
  dragItem->setX(p->x - localPos->x * dragItem->scaleX() + dragItem->dragOfset->x);
  dragItem->setY(p->y - localPos->y * dragItem->scaleY() + dragItem->dragOfset->y);
}

void Table::setupChild(patient::Child* child) {
  child->setY(center->y - 40);
  child->setX(center->x);
  child->setScaleY(0.5);
  child->setScaleX(0.5);
  // The room takes the inverse of the patient's scale and offset: scale 0.5 gives 2, and 40 units
  // above `center` gives a y of 80.
  auto& background = *child->background;
  background.setScaleY(1 / child->scaleX());
  background.setScaleX(1 / child->scaleX());
  background.setX(-(child->x() - center->x) / child->scaleY());
  background.setY(-(child->y() - center->y) / child->scaleY());
}

void Table::finalZoom() {
  patient::Child* child = scene::Scene::child.get();
  if (child) {
    BasicTween::to(
        Ref<patient::Child>(child), 0.5,
        vars({{"scaleX", 0.6}, {"scaleY", 0.6}, {"x", center->x}, {"y", center->y - 40}}));
    // Uses the patient's end values, not the current ones, which are still changing: scale 1 /
    // 0.6, about 1.67, and y 40 / 0.6, about 67.
    BasicTween::to(child->background, 0.5,
                   vars({{"scaleX", 1 / 0.6},
                         {"scaleY", 1 / 0.6},
                         {"x", -(center->x - center->x) / 0.6},
                         {"y", -((center->y - 40) - center->y) / 0.6}}));
  }
  // The table sinks 200 units even when there is no patient.
  BasicTween::to(Ref<Table>(this), 1, vars({{"y", y() + 200}}));
}

void Table::dispose() {
  // Delays and tweens are stopped first, so none of them reaches the suitcase or the table once
  // they are disposed.
  tools::utils::Time::clearDelay(runtime::method(this, &Table::openBox));
  BasicTween::killTweensOf(Ref<Table>(this));
  if (doctorBox) {
    BasicTween::killTweensOf(doctorBox);
    doctorBox->dispose();
  }
  dragItem.reset();
  tableItem.reset();
  onItemPickup.reset();
  onIteMove.reset();
  onItemDrop.reset();
  multiTouchHanler.reset();
  Sprite::dispose();
}

}  // namespace clinic::table
