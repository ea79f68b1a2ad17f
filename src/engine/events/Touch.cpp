/*
 * Tracks one touch point: where it is and was in global coordinates, and which object it hit. The
 * global setters shift the old value into the previous one, and the location queries map either
 * position into an object's own coordinates. setTarget fixes the chain of the target and its
 * parents, which isTouching searches and dispatchEvent hands to the touch event.
 */
#include "engine/events/Touch.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/TouchEvent.h"
#include "engine/utils/FormatString.h"
#include "engine/utils/MatrixUtil.h"

namespace engine::events {

using platform::geom::Matrix;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(Touch, "engine.events::Touch",
                     c.factory<int>()
                         .accessor("id", &Touch::id)
                         .accessor("globalX", &Touch::globalX, &Touch::setGlobalX)
                         .accessor("globalY", &Touch::globalY, &Touch::setGlobalY)
                         .accessor("previousGlobalX", &Touch::previousGlobalX)
                         .accessor("previousGlobalY", &Touch::previousGlobalY)
                         .accessor("tapCount", &Touch::tapCount, &Touch::setTapCount)
                         .accessor("phase", &Touch::phase, &Touch::setPhase)
                         .accessor("target", &Touch::target, &Touch::setTarget)
                         .accessor("timestamp", &Touch::timestamp, &Touch::setTimestamp)
                         .accessor("pressure", &Touch::pressure, &Touch::setPressure)
                         .accessor("width", &Touch::width, &Touch::setWidth)
                         .accessor("height", &Touch::height, &Touch::setHeight))

namespace {

// Location queries allocate nothing but their result point.
Matrix& helperMatrix() {
  // One matrix is shared by all touches, so its value holds only until the next query, and queries
  // must not run on several threads at once.
  static Ref<Matrix> m = runtime::make<Matrix>();
  return *m;
}

}  // namespace

Touch::Touch(int id) : id_(id) {}

// While the coordinate is NaN, the new value also becomes the previous one, so the first position
// shows no movement. Setting 10 and then 15 leaves the previous value at 10; setting 15 again
// makes both 15.
void Touch::setGlobalX(double value) {
  previousGlobalX_ = std::isnan(globalX_) ? value : globalX_;
  globalX_ = value;
}

void Touch::setGlobalY(double value) {
  previousGlobalY_ = std::isnan(globalY_) ? value : globalY_;
  globalY_ = value;
}

void Touch::setTarget(display::DisplayObject* value) {
  // An unchanged target leaves the chain as it is, even if its parents have changed since;
  // updateBubbleChain rebuilds it.
  if (value == target_.get()) return;
  target_ = Ref<display::DisplayObject>(value);
  updateBubbleChain();
}

void Touch::updateBubbleChain() {
  bubbleChain_.clear();
  for (display::DisplayObject* o = target_.get(); o; o = o->parent()) bubbleChain_.emplace_back(o);
}

Ref<Touch::Point> Touch::locationOf(display::DisplayObject* space, double x, double y,
                                    Ref<Point> resultPoint) const {
  if (!space) runtime::throwNullReference();
  // Global coordinates are taken as those of space->base(), and the matrix leads from there into
  // space.
  space->base()->getTransformationMatrix(space, Ref<Matrix>(&helperMatrix()));
  return utils::MatrixUtil::transformCoords(helperMatrix(), x, y, std::move(resultPoint));
}

Ref<Touch::Point> Touch::getLocation(display::DisplayObject* space, Ref<Point> resultPoint) const {
  return locationOf(space, globalX_, globalY_, std::move(resultPoint));
}

Ref<Touch::Point> Touch::getPreviousLocation(display::DisplayObject* space,
                                             Ref<Point> resultPoint) const {
  return locationOf(space, previousGlobalX_, previousGlobalY_, std::move(resultPoint));
}

Ref<Touch::Point> Touch::getMovement(display::DisplayObject* space, Ref<Point> resultPoint) const {
  Ref<Point> result = getLocation(space, std::move(resultPoint));
  // The same point takes both results, so the current coordinates are saved before the second
  // query overwrites them. Current (15, 20) and previous (10, 22) give (5, -2).
  const double x = result->x, y = result->y;
  getPreviousLocation(space, result);
  result->setTo(x - result->x, y - result->y);
  return result;
}

bool Touch::isTouching(const display::DisplayObject* target) const {
  return std::any_of(bubbleChain_.begin(), bubbleChain_.end(),
                     [target](const Ref<EventDispatcher>& d) { return d.get() == target; });
}

std::string Touch::toString() const {
  return utils::formatString("Touch {0}: globalX={1}, globalY={2}, phase={3}", id_, globalX_,
                             globalY_, phase_);
}

Ref<Touch> Touch::clone() const {
  auto copy = runtime::make<Touch>(id_);
  // Fields are copied directly because setGlobalX and setGlobalY would change the previous
  // position.
  copy->globalX_ = globalX_;
  copy->globalY_ = globalY_;
  copy->previousGlobalX_ = previousGlobalX_;
  copy->previousGlobalY_ = previousGlobalY_;
  copy->phase_ = phase_;
  copy->tapCount_ = tapCount_;
  copy->timestamp_ = timestamp_;
  copy->pressure_ = pressure_;
  copy->width_ = width_;
  copy->height_ = height_;
  // Rebuilds the chain from the target's present parents, so it can differ from the chain of the
  // touch being cloned.
  copy->setTarget(target_.get());
  return copy;
}

void Touch::dispatchEvent(TouchEvent& event) {
  if (target_) event.dispatch(bubbleChain_);
}

}  // namespace engine::events
