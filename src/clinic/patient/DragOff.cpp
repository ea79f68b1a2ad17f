/*
 * Turns a touch event into one step of a drag, with all drag data kept in the State the caller
 * passes in. The listening object becomes the dragged one, BEGAN stores the grab offset, MOVED
 * applies it and ENDED closes the drag. The returned phase tells the caller when to act on a
 * release, for example by calling fall.
 */
#include "clinic/patient/DragOff.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/TouchPhase.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"
#include "tween/easing/Quad.h"

namespace clinic::patient {

using engine::events::TouchPhase;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using tween::BasicTween;

std::string DragOff::onTouch(State& state, engine::events::TouchEvent& event) {
  engine::events::Touch* touch = firstTouch(state, event);
  if (!touch) return "";
  engine::display::DisplayObject& object = *state.dragObject;
  const std::string& phase = touch->phase();
  if (phase == TouchPhase::BEGAN) {
    const Ref<Point> p = touch->getLocation(object.parent());
    state.moveState = 1;
    // The offset is in the parent's coordinates, like x and y: a touch at 120 on an object at 100
    // stores 20, so a later touch at 150 puts the object at 130.
    state.localPos = runtime::make<Point>(p->x - object.x(), p->y - object.y());
    object.parent()->addChild(&object);
    BasicTween::to(
        state.dragObject, 0.3,
        vars({{"scaleX", 1.2}, {"scaleY", 1.2}, {"ease", tween::easing::Back::easeOut()}}));
  } else if (phase == TouchPhase::MOVED) {
    follow(state, *touch);
  } else if (phase == TouchPhase::ENDED) {
    state.moveState = 0;
  } else {
    return "";
  }
  return phase;
}

engine::events::Touch* DragOff::firstTouch(State& state, engine::events::TouchEvent& event) {
  state.dragObject = Ref<engine::display::DisplayObject>(
      dynamic_cast<engine::display::DisplayObject*>(event.currentTarget()));
  const auto touches = event.getTouches(state.dragObject.get());
  return touches.empty() ? nullptr : touches.front().get();
}

void DragOff::follow(State& state, engine::events::Touch& touch) {
  // moveState starts as NAN, which also differs from 1, so a move without an earlier BEGAN returns
  // before the null localPos is read.
  if (state.moveState != 1) return;
  const Ref<Point> p = touch.getLocation(state.dragObject->parent());
  state.dragObject->setX(p->x - state.localPos->x);
  state.dragObject->setY(p->y - state.localPos->y);
}

void DragOff::fall(const Ref<engine::display::DisplayObject>& object,
                   const Ref<runtime::Function>& remove) {
  BasicTween::to(object, 0.4,
                 vars({{"y", object->y() + 300},
                       {"alpha", 0},
                       {"ease", tween::easing::Quad::easeOut()},
                       {"onComplete", remove}}));
}

}  // namespace clinic::patient
