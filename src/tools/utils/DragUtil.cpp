/*
 * Lets display objects be moved, turned, scaled and given a new pivot by touch, and traces the
 * resulting numbers. The init methods create the shared state on first use and attach touch
 * listeners, which carry a gesture in that state from press through moves to release. There is one
 * static state, so the start values belong to the object pressed last. Changes to a dragged object
 * go to the onUptade callback, while updatePP keeps the pivot marker and the point of the
 * transform log in step.
 */
#include "tools/utils/DragUtil.h"

#include <algorithm>

#include "engine/display/Stage.h"
#include "engine/events/TouchPhase.h"
#include "log/TransformLog.h"
#include "platform/app/Timeouts.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"
#include "tools/display/EmbeddedPictures.h"

namespace tools::utils {

using engine::display::DisplayObject;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using platform::geom::Point;

namespace {

// Two decimals, rounded half up.
std::string r(double v) {
  // 0.125 gives 0.13 and -0.125 gives -0.12, since floor takes halves toward the positive side.
  return runtime::numberToString(std::floor(v * 100 + 0.5) / 100);
}

// The class name after the package separator; "undefined" for a name without a package.
std::string shortName(const runtime::ClassInfo* c) {
  // Covers a class without a base, whose base pointer is passed in here.
  if (!c) return "undefined";
  const std::string& q = c->qualifiedName();
  size_t sep = q.find("::");
  return sep == std::string::npos ? "undefined" : q.substr(sep + 2);
}

// Adapts a handler that takes the event by reference to the runtime's function type; the reference
// parameter holds the event during the call.
template <class F>
runtime::Ref<runtime::Function> touchListener(F handler) {
  return runtime::fn([handler](runtime::Ref<TouchEvent> e) { handler(*e); });
}

// The first touch of the event on its current target, or null.
engine::events::Touch* firstTouch(TouchEvent& e) {
  auto* target = dynamic_cast<DisplayObject*>(e.currentTarget());
  TouchEvent::TouchList touches = e.getTouches(target);
  return touches.empty() ? nullptr : touches[0].get();
}

// The touch in `space`; stage coordinates for the pivot-point image, which has no parent and
// is placed in stage coordinates.
runtime::Ref<Point> locationIn(const engine::events::Touch& t, DisplayObject* space) {
  if (!space) return runtime::make<Point>(t.globalX(), t.globalY());
  return t.getLocation(space);
}

}  // namespace

DragUtil::State& DragUtil::state() {
  static State s;
  return s;
}

DragUtil::DragUtil() {
  if (!state().allowInstatiation) runtime::raise("Error: Instantiation failed");
  // Uses up the permission, so a further construction raises unless the flag is set again.
  state().allowInstatiation = false;
}

// Returned by reference so that a caller can put in its own callback. That has to happen after the
// first init, which overwrites it with report.
runtime::Ref<runtime::Function>& DragUtil::onUptade() {
  return state().onUptade;
}

void DragUtil::init() {
  State& s = state();
  // Later calls stop here and so keep the lists and a replaced callback.
  if (s.instance) return;
  s.instance = runtime::make<DragUtil>();
  s.dragObjects.emplace();
  s.pivotObjects.emplace();
  s.onUptade = runtime::fn([](runtime::Ref<DisplayObject> o) { report(*o); });
  s.pivotPoint = runtime::make<engine::display::Image>(
      display::EmbeddedPictures::texture(display::EmbeddedPictures::pivot_png()));
  // Both pivot coordinates use half the width, which centres a square picture.
  s.pivotPoint->setPivotY(s.pivotPoint->width() / 2);
  s.pivotPoint->setPivotX(s.pivotPoint->width() / 2);
  s.pivotPoint->setScaleY(0.4);
  s.pivotPoint->setScaleX(0.4);
}

void DragUtil::report(DisplayObject& o) {
  // A missing or empty name is left out together with its colon.
  std::string first = o.name() && !o.name()->empty() ? *o.name() + ": " : "";
  runtime::trace(first + "{ x:", r(o.x()) + ", y:" + r(o.y()) + ", rotation:" + r(o.rotation()) +
                                     ", scaleX:" + r(o.scaleX()) + ", scaleY:" + r(o.scaleY()) +
                                     "}");
}

void DragUtil::initDrag(DisplayObject& pDragObject, bool traceName) {
  State& s = state();
  s.traceName = traceName;
  init();
  auto& list = *s.dragObjects;
  // An object already in the list does not get the listener a second time.
  if (std::find(list.begin(), list.end(), &pDragObject) != list.end()) return;
  list.emplace_back(&pDragObject);
  pDragObject.setTouchable(true);
  // One function serves all dragged objects; onTouch finds the one concerned through the event's
  // current target.
  static const runtime::Ref<runtime::Function> listener = touchListener(onTouch);
  pDragObject.addEventListener(TouchEvent::TOUCH, listener);
}

void DragUtil::stopDrag(DisplayObject& pDragObject) {
  // The list is created by init, so a call before that throws a null reference error.
  if (!state().dragObjects) runtime::throwNullReference();
  auto& list = *state().dragObjects;
  auto it = std::find(list.begin(), list.end(), &pDragObject);
  if (it != list.end()) list.erase(it);
}

void DragUtil::stopPivotDrag(DisplayObject& pDragObject) {
  if (!state().pivotObjects) runtime::throwNullReference();
  auto& list = *state().pivotObjects;
  auto it = std::find(list.begin(), list.end(), &pDragObject);
  if (it != list.end()) list.erase(it);
}

// A press stores start values in the parent's coordinates, and each move works out the new
// transform from those rather than from the previous move, so rounding does not add up. Shift
// rotates, Ctrl scales, and with neither the object moves; the keys are read afresh on each move.
void DragUtil::onTouch(TouchEvent& e) {
  State& s = state();
  s.dragObject = runtime::Ref<DisplayObject>(dynamic_cast<DisplayObject*>(e.currentTarget()));
  engine::events::Touch* t = firstTouch(e);
  if (!t) return;
  DisplayObject& o = *s.dragObject;
  runtime::Ref<Point> pos = t->getLocation(o.parent());
  const std::string& phase = t->phase();
  if (phase == TouchPhase::BEGAN) {
    // Moves count only between a press and a release; others end in the return below.
    s.moveState = 1;
    double dx = pos->x - o.x(), dy = pos->y - o.y();
    s.localPos = runtime::make<Point>(dx, dy);
    s.scale_dist = std::sqrt(dx * dx + dy * dy);
    s.start_Scale = o.scaleX();
    // The difference between touch angle and rotation. Grabbed at 0.5 with a rotation of 0.2 it is
    // 0.3, and a touch now at 0.9 sets the rotation to 0.6.
    s.start_rotation = std::atan2(dy, dx) - o.rotation();
  } else if (phase == TouchPhase::MOVED && s.moveState == 1) {
    if (e.shiftKey()) {
      o.setRotation(std::atan2(pos->y - o.y(), pos->x - o.x()) - s.start_rotation);
    } else if (e.ctrlKey()) {
      // A gesture that began on the position itself has no distance to scale by.
      if (s.scale_dist > 0) {
        // A start scale of 1.5 grabbed at distance 40 becomes 3 at distance 80. The start is the x
        // scale alone, so unequal scales become equal.
        double scale = s.start_Scale * std::hypot(pos->x - o.x(), pos->y - o.y()) / s.scale_dist;
        o.setScaleY(scale);
        o.setScaleX(scale);
      }
    } else {
      // Taking off the grab offset keeps the object from jumping to the touch.
      o.setX(pos->x - s.localPos->x);
      o.setY(pos->y - s.localPos->y);
    }
  } else {
    if (phase == TouchPhase::ENDED) {
      s.moveState = 0;
      logs::TransformLog::hidePoint();
    }
    // Phases that leave the object unchanged are not reported.
    return;
  }
  (*s.onUptade)(runtime::Value(&o));
  // A press comes this far too, so the marker reaches the object before the first move.
  updatePP(o);
}

// Puts the marker on the object's pivot in stage coordinates and passes the same point to the
// transform log.
void DragUtil::updatePP(DisplayObject& o) {
  State& s = state();
  runtime::Ref<Point> p = o.localToGlobal(Point(o.pivotX(), o.pivotY()));
  s.pivotPoint->setX(p->x);
  s.pivotPoint->setY(p->y);
  logs::TransformLog::setPoint(s.pivotPoint->x(), s.pivotPoint->y());
}

void DragUtil::initPivotDrag(engine::display::Sprite& pivotDragObject, bool traceName) {
  (void)traceName;
  State& s = state();
  // onPivotTouch edits this sprite, so after several calls the marker changes the pivot of the
  // latest one.
  s.pivotDragObject = runtime::Ref<engine::display::Sprite>(&pivotDragObject);
  init();
  // Captured by the timer's function, which keeps the sprite alive.
  runtime::Ref<engine::display::Sprite> target(&pivotDragObject);
  platform::app::setInterval(runtime::fn([target] { updatePivot(*target); }), 40);
  s.pivotPoint->addEventListener(TouchEvent::TOUCH, touchListener(onPivotTouch));
}

void DragUtil::updatePivot(engine::display::Sprite& o) {
  // During a drag the marker has to follow the touch, so the timer must not put it back on the old
  // pivot.
  if (!state().isDraging) updatePP(o);
}

void DragUtil::onPivotTouch(TouchEvent& e) {
  State& s = state();
  s.dragObject = runtime::Ref<DisplayObject>(dynamic_cast<DisplayObject*>(e.currentTarget()));
  engine::events::Touch* t = firstTouch(e);
  if (!t) return;
  engine::display::Image& image = *s.pivotPoint;
  runtime::Ref<Point> g = locationIn(*t, image.parent());
  const std::string& phase = t->phase();
  if (phase == TouchPhase::BEGAN) {
    s.isDraging = true;
    // The offset between touch and marker, taken off on each move so that the marker does not
    // jump.
    s.pivotLocalPos = runtime::make<Point>(g->x - image.x(), g->y - image.y());
  } else if (phase == TouchPhase::MOVED) {
    image.setX(g->x - s.pivotLocalPos->x);
    image.setY(g->y - s.pivotLocalPos->y);
    // A move only traces the pivot that would result; the sprite itself changes on release.
    runtime::Ref<Point> q = s.pivotDragObject->globalToLocal(Point(image.x(), image.y()));
    runtime::trace(std::string("{ pivotX:"), r(q->x) + ", pivotY:" + r(q->y) + "}");
  } else if (phase == TouchPhase::ENDED) {
    s.isDraging = false;
    engine::display::Sprite& o = *s.pivotDragObject;
    runtime::Ref<Point> b = o.globalToLocal(Point(image.x(), image.y()));
    // The old pivot is needed for the shift below, so it is read before the setters replace it.
    double px = o.pivotX(), py = o.pivotY();
    o.setPivotX(b->x);
    o.setPivotY(b->y);
    // The position shifts by as much as the pivot: from pivot 0 to 10, an x of 50 becomes 60. This
    // keeps a sprite without scale or rotation of its own where it was.
    o.setX(o.x() + b->x - px);
    o.setY(o.y() + b->y - py);
  }
}

void DragUtil::initTouchTrace(DisplayObject& pDragObject, bool showPivotPoint) {
  state().showPivotPoint = showPivotPoint;
  init();
  // Shared by all traced objects, as the handler takes what it needs from the event.
  static const runtime::Ref<runtime::Function> listener = touchListener(onTraceTouch);
  pDragObject.addEventListener(TouchEvent::TOUCH, listener);
}

void DragUtil::onTraceTouch(TouchEvent& e) {
  engine::events::Touch* t = firstTouch(e);
  // Only the press is traced, so moves and the release add no further listings.
  if (!t || t->phase() != TouchPhase::BEGAN) return;
  runtime::traceLine("╒═════ Touch ════════════════════════");
  // The object actually touched, which may lie deep inside the one that has the listener.
  auto* target = dynamic_cast<DisplayObject*>(e.target());
  if (!target) return;
  updatePP(*target);
  int depth = 0;
  for (DisplayObject* o = target; o; o = o->parent(), ++depth) {
    // The bar is followed by 0, 3 and 5 spaces at depths 0, 1 and 2.
    std::string indent = "│" + std::string(2 * depth + (depth > 0 ? 1 : 0), ' ');
    const runtime::ClassInfo& c = o->classInfo();
    runtime::trace(indent, shortName(&c) + " → " + shortName(c.base()));
    // The check comes after the trace, so the stage is listed as the last line.
    if (o == o->stage()) break;
  }
  runtime::traceLine("╘════════════════════════════════════");
}

RUNTIME_DEFINE_CLASS(DragUtil, "tools.utils::DragUtil", c.base<runtime::Object>())

}  // namespace tools::utils
