/*
 * Keeps the active contacts by ID and passes their progress to the gestures manager. A begin is
 * filtered, given a target by the hit testers, recorded and then announced; moves update the
 * recorded touch. An end or cancel takes the touch out of the record before the gestures hear of
 * it. Moves, ends and cancels for an unknown ID are ignored, which also covers contacts refused at
 * their begin.
 */
#include "gestures/core/TouchesManager.h"

#include <algorithm>

#include "gestures/core/GesturesManager.h"
#include "platform/app/Clock.h"
#include "platform/display/Stage.h"
#include "runtime/core/Error.h"

namespace gestures::core {

using platform::geom::Point;
using runtime::Ref;

namespace {

bool isNativeStage(const runtime::Object* object) {
  return dynamic_cast<const platform::display::Stage*>(object) != nullptr;
}

void requireHitTester(const Ref<ITouchHitTester>& touchHitTester) {
  if (!touchHitTester) runtime::raise<runtime::ArgumentError>("Argument must be non null.");
}

uint32_t now() {
  return static_cast<uint32_t>(platform::app::getTimer());
}

}  // namespace

TouchesManager::TouchesManager(Ref<GesturesManager> gesturesManager)
    : gesturesManager_(std::move(gesturesManager)) {}

std::vector<Ref<Touch>> TouchesManager::getTouches(runtime::Object* target) const {
  std::vector<Ref<Touch>> touches;
  if (target && !isNativeStage(target)) return touches;
  for (const auto& [id, touch] : touchesMap_) touches.push_back(touch);
  return touches;
}

void TouchesManager::addTouchHitTester(const Ref<ITouchHitTester>& touchHitTester, int priority) {
  requireHitTester(touchHitTester);
  auto it = std::find_if(hitTesters_.begin(), hitTesters_.end(),
                         [&](const HitTester& h) { return h.tester == touchHitTester; });
  // Registering a known tester again only changes its priority, so each tester is asked once per
  // contact.
  if (it == hitTesters_.end())
    hitTesters_.push_back({touchHitTester, priority});
  else
    it->priority = priority;
  // Highest first. The stable sort keeps ties in their existing order: priorities 0, 0, 5 become
  // 5, 0, 0 with the two zeros unswapped.
  std::stable_sort(hitTesters_.begin(), hitTesters_.end(),
                   [](const HitTester& a, const HitTester& b) { return a.priority > b.priority; });
}

void TouchesManager::removeInputAdapter(const Ref<ITouchHitTester>& touchHitTester) {
  requireHitTester(touchHitTester);
  auto it = std::find_if(hitTesters_.begin(), hitTesters_.end(),
                         [&](const HitTester& h) { return h.tester == touchHitTester; });
  // Removing an unknown tester is an error, not a silent no-op.
  if (it == hitTesters_.end()) runtime::raise("This touchHitTester is not registered.");
  hitTesters_.erase(it);
}

std::vector<Ref<ITouchHitTester>> TouchesManager::hitTesters() const {
  std::vector<Ref<ITouchHitTester>> testers;
  for (const HitTester& h : hitTesters_) testers.push_back(h.tester);
  return testers;
}

bool TouchesManager::onTouchBegin(uint32_t touchID, double x, double y,
                                  platform::display::InteractiveObject* nativeTarget) {
  if (touchesMap_.count(touchID)) return false;
  auto point = runtime::make<Point>(x, y);
  // Refuses a second contact almost on top of an active one, even under a different ID.
  if (isNearActiveTouch(point)) return false;
  Ref<Touch> touch = createTouch();
  touch->id = touchID;
  // Can raise when nothing is hit. It runs before the touch is recorded, so a failed begin leaves
  // neither a map entry nor a raised count.
  touch->target = findTarget(point, nativeTarget);
  touch->setLocation(x, y, now());
  touchesMap_[touchID] = touch;
  ++activeTouchesCount_;
  gesturesManager_->onTouchBegin(touch);
  return true;
}

bool TouchesManager::isNearActiveTouch(const Ref<Point>& point) const {
  return std::any_of(touchesMap_.begin(), touchesMap_.end(), [&](const auto& entry) {
    // With an active touch at (10, 10), a contact at (11, 11) is about 1.41 away and refused; one
    // at (12, 10) is exactly 2 away and accepted.
    return Point::distance(entry.second->location(), point) < 2;
  });
}

// The first answer that is not the native stage wins; the native stage is only the fallback,
// so lower-priority testers still get a chance to find an object on another display tree.
Ref<runtime::Object> TouchesManager::findTarget(
    const Ref<Point>& point, platform::display::InteractiveObject* nativeTarget) {
  Ref<runtime::Object> alternative;
  // hitTesters() returns a copy, so a tester may register or remove testers while it is being
  // asked.
  for (const Ref<ITouchHitTester>& tester : hitTesters()) {
    Ref<runtime::Object> answer = tester->hitTest(point, nativeTarget);
    if (!answer) continue;
    if (!isNativeStage(answer.get())) return answer;
    // A later stage answer replaces an earlier one, and the search goes on through the remaining
    // testers.
    alternative = answer;
  }
  if (!alternative) {
    runtime::raise(
        "Not touch target found (hit test).Something is wrong, at least flash.display::Stage "
        "should be found.See GestureKit#addTouchHitTester() and GestureKit#inputAdapter.");
  }
  return alternative;
}

void TouchesManager::onTouchMove(uint32_t touchID, double x, double y) {
  auto it = touchesMap_.find(touchID);
  if (it == touchesMap_.end()) return;
  // A reference of its own keeps the touch alive if a handler ends this contact during the move.
  Ref<Touch> touch = it->second;
  touch->updateLocation(x, y, now());
  gesturesManager_->onTouchMove(touch);
}

Ref<Touch> TouchesManager::finishTouch(uint32_t touchID, double x, double y) {
  auto it = touchesMap_.find(touchID);
  if (it == touchesMap_.end()) return nullptr;
  Ref<Touch> touch = it->second;
  // The final position goes in first, so the end and cancel handlers see where the contact
  // finished.
  touch->updateLocation(x, y, now());
  // Erasing and counting down belong together, so that the count matches the map.
  touchesMap_.erase(it);
  --activeTouchesCount_;
  return touch;
}

void TouchesManager::onTouchEnd(uint32_t touchID, double x, double y) {
  if (Ref<Touch> touch = finishTouch(touchID, x, y)) {
    gesturesManager_->onTouchEnd(touch);
    // Cleared only after the handlers have run, since they may still need the target. Anyone who
    // keeps the touch longer no longer holds on to the display object.
    touch->target = nullptr;
  }
}

void TouchesManager::onTouchCancel(uint32_t touchID, double x, double y) {
  if (Ref<Touch> touch = finishTouch(touchID, x, y)) {
    gesturesManager_->onTouchCancel(touch);
    touch->target = nullptr;
  }
}

RUNTIME_DEFINE_CLASS(TouchesManager, "gestures.core::TouchesManager", c.base<runtime::Object>())

}  // namespace gestures::core
