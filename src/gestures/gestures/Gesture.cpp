/*
 * Runs the state machine shared by concrete gestures. Touch handlers update the tracked touches
 * and call the subclass hook, while setState checks each transition, lets mayRecognize hold or
 * refuse BEGAN and RECOGNIZED, and notifies listeners. A gesture that is held back stays POSSIBLE
 * with pendingRecognizedState_ set, and gestureToFail_stateChangeHandler retries once the gestures
 * it waits for have failed. Entering an end state schedules a reset with the manager, and reset()
 * from there returns the gesture to IDLE.
 */
#include "gestures/gestures/Gesture.h"

#include <algorithm>
#include <cmath>

#include "gestures/core/GestureKit.h"
#include "gestures/core/GesturesManager.h"
#include "gestures/events/GestureEvent.h"
#include "platform/app/Capabilities.h"
#include "runtime/core/Error.h"

namespace gestures::gestures {

using core::GestureState;
using core::Touch;
using events::GestureEvent;
using platform::geom::Point;
using runtime::Ref;

Gesture::Gesture(Ref<runtime::Object> target)
    : gesturesManager_(core::GestureKit::gesturesManager()),
      centralPoint_(runtime::make<Point>()),
      state_(GestureState::IDLE()),
      location_(runtime::make<Point>()),
      initialTarget_(std::move(target)) {}

Gesture::~Gesture() = default;

// The hook and the target setter run once the concrete gesture is complete.
void Gesture::initObject() {
  preinit();
  // The exchange empties initialTarget_, so that member no longer keeps the target alive.
  setTarget(std::exchange(initialTarget_, nullptr));
}

void Gesture::addEventListener(const std::string& type, const Ref<runtime::Function>& listener,
                               bool useCapture, int priority, bool useWeakReference) {
  EventDispatcher::addEventListener(type, listener, useCapture, priority, useWeakReference);
  // Each distinct function has one entry holding its (type, useCapture) pairs; one function added
  // for two types gives one entry with two pairs.
  auto it = std::find_if(eventListeners_.begin(), eventListeners_.end(),
                         [&](const auto& e) { return runtime::sameFunction(e.first, listener); });
  if (it == eventListeners_.end())
    eventListeners_.push_back({listener, {{type, useCapture}}});
  else
    it->second.emplace_back(type, useCapture);
}

void Gesture::removeAllEventListeners() {
  // The record is moved to a local and emptied first, so the loop does not walk a member that
  // could change during removal.
  auto recorded = std::move(eventListeners_);
  eventListeners_.clear();
  for (const auto& [listener, pairs] : recorded) {
    for (const auto& [type, useCapture] : pairs) {
      EventDispatcher::removeEventListener(type, listener, useCapture);
    }
  }
}

Ref<runtime::Object> Gesture::target() const {
  return targetAdapter_ ? targetAdapter_->target() : nullptr;
}

void Gesture::setTarget(const Ref<runtime::Object>& value) {
  Ref<runtime::Object> current = target();
  if (current == value) return;
  // The old adapter is still in place while the manager removes the gesture, and the new one is in
  // place before it is added again.
  uninstallTarget(current);
  targetAdapter_ = value ? core::GestureKit::createGestureTargetAdapter(value) : nullptr;
  installTarget(value);
}

void Gesture::installTarget(const Ref<runtime::Object>& target) {
  if (target) gesturesManager_->addGesture(Ref<Gesture>(this));
}

void Gesture::uninstallTarget(const Ref<runtime::Object>& target) {
  if (target) gesturesManager_->removeGesture(Ref<Gesture>(this));
}

void Gesture::setEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (enabled_) return;
  // Disabling ends a gesture in progress. IDLE and end states stay as they are, and enabling
  // changes no state.
  if (state_ == GestureState::POSSIBLE()) {
    setState(GestureState::FAILED());
  } else if (state_ == GestureState::BEGAN() || state_ == GestureState::CHANGED()) {
    setState(GestureState::CANCELLED());
  }
}

void Gesture::setDelegate(const Ref<core::IGestureDelegate>& value) {
  delegate_ = runtime::WeakRef<core::IGestureDelegate>(value.get());
}

const runtime::ClassInfo& Gesture::reflect() const {
  runtime::raise("reflect() is abstract method and must be overridden.");
}

bool Gesture::isTrackingTouch(uint32_t touchID) const {
  // find() is used because operator[] would insert an empty entry for an unknown ID.
  auto it = touchesMap_.find(touchID);
  return it != touchesMap_.end() && it->second;
}

// An active gesture needs two resets to reach IDLE. From POSSIBLE, the first moves it to FAILED,
// which schedules a reset with the manager; a reset from FAILED then moves it to IDLE.
void Gesture::reset() {
  if (state_ == GestureState::IDLE()) return;
  location_->x = location_->y = 0;
  touchesMap_.clear();
  touchesCount_ = 0;
  // Dropping the pending state here keeps an old recognition from firing when the gesture is next
  // POSSIBLE.
  stopWaitingForGesturesToFail();
  if (state_ == GestureState::POSSIBLE()) {
    setState(GestureState::FAILED());
  } else if (state_ == GestureState::BEGAN() || state_ == GestureState::CHANGED()) {
    setState(GestureState::CANCELLED());
  } else if (state_->isEndState()) {
    setState(GestureState::IDLE());
  }
}

void Gesture::stopWaitingForGesturesToFail() {
  // Removal relies on this new handler comparing equal to the one mayRecognize registered, as both
  // bind the same object and method.
  auto handler = runtime::method(this, &Gesture::gestureToFail_stateChangeHandler);
  for (const auto& weak : gesturesToFail_) {
    if (Ref<Gesture> g = weak.lock()) {
      g->removeEventListener(GestureEvent::GESTURE_STATE_CHANGE, handler);
    }
  }
  pendingRecognizedState_ = nullptr;
}

void Gesture::dispose() {
  // Reset comes first, so listeners still hear the final FAILED or CANCELLED, and gesturesToFail_
  // is still filled when its handlers are removed.
  reset();
  removeAllEventListeners();
  setTarget(nullptr);
  setDelegate(nullptr);
  gesturesToFail_.clear();
}

bool Gesture::canBePreventedByGesture(Gesture&) {
  return true;
}

bool Gesture::canPreventGesture(Gesture&) {
  return true;
}

void Gesture::requireGestureToFail(const Ref<Gesture>& gesture) {
  if (!gesture) runtime::raise<runtime::ArgumentError>("");
  auto same = [&](const runtime::WeakRef<Gesture>& w) { return w.get() == gesture.get(); };
  // Adding the same gesture twice keeps one entry. Entries are weak, so a destroyed gesture no
  // longer holds this one back.
  if (std::none_of(gesturesToFail_.begin(), gesturesToFail_.end(), same)) {
    gesturesToFail_.emplace_back(gesture);
  }
}

void Gesture::ignoreTouch(const Touch& touch) {
  // erase() returns 0 for an untracked touch, which leaves the count unchanged.
  if (touchesMap_.erase(touch.id)) --touchesCount_;
}

void Gesture::failOrIgnoreTouch(const Touch& touch) {
  // An unsuitable touch fails a gesture that is still POSSIBLE but is merely dropped once
  // recognition has happened. In IDLE nothing is done.
  if (state_ == GestureState::POSSIBLE())
    setState(GestureState::FAILED());
  else if (state_ != GestureState::IDLE())
    ignoreTouch(touch);
}

bool Gesture::anyGestureToFail(bool (*test)(const GestureState*)) const {
  // Expired entries are skipped, and an empty list gives false.
  return std::any_of(gesturesToFail_.begin(), gesturesToFail_.end(), [&](const auto& weak) {
    Ref<Gesture> g = weak.lock();
    return g && test(g->state());
  });
}

namespace {

bool isWaitingOrFailed(const GestureState* s) {
  return s == GestureState::IDLE() || s == GestureState::POSSIBLE() || s == GestureState::FAILED();
}
// True for a gesture that got as far as recognition, which includes CANCELLED as well as BEGAN and
// CHANGED.
bool isPast(const GestureState* s) {
  return !isWaitingOrFailed(s);
}
bool isPossible(const GestureState* s) {
  return s == GestureState::POSSIBLE();
}
bool isRecognition(const GestureState* s) {
  return s == GestureState::BEGAN() || s == GestureState::RECOGNIZED();
}

}  // namespace

bool Gesture::mayRecognize(GestureState* newState) {
  // One required gesture that has already been recognised is enough to fail this one, whatever the
  // others are doing.
  if (anyGestureToFail(isPast)) {
    setState(GestureState::FAILED());
    return false;
  }
  if (anyGestureToFail(isPossible)) {
    // The wanted state is stored and this gesture stays POSSIBLE. Required gestures that are IDLE
    // do not cause a wait.
    pendingRecognizedState_ = newState;
    auto handler = runtime::method(this, &Gesture::gestureToFail_stateChangeHandler);
    for (const auto& weak : gesturesToFail_) {
      if (Ref<Gesture> g = weak.lock()) {
        g->addEventListener(GestureEvent::GESTURE_STATE_CHANGE, handler, false, 0, true);
      }
    }
    return false;
  }
  // The delegate is asked last, so it is not consulted while recognition is still held back; a
  // missing or expired delegate counts as consent.
  Ref<core::IGestureDelegate> d = delegate();
  if (d && !d->gestureShouldBegin(*this)) {
    setState(GestureState::FAILED());
    return false;
  }
  return true;
}

bool Gesture::setState(GestureState* newState) {
  // A listener may release the last outside reference during dispatch, so this one keeps the
  // gesture alive until the method ends.
  Ref<Gesture> keepAlive(this);
  // Repeated CHANGED updates are announced without a transition check.
  if (state_ == GestureState::CHANGED() && newState == GestureState::CHANGED()) {
    notify(newState, state_);
    return true;
  }
  if (!state_->canTransitionTo(newState)) {
    runtime::raise<runtime::IllegalOperationError>(
        "You cannot change from state " + state_->toString() + " to state " +
        (newState ? newState->toString() : "null") + ".");
  }
  // False means newState was not entered; mayRecognize may have moved the gesture to FAILED
  // instead.
  if (isRecognition(newState) && !mayRecognize(newState)) return false;
  GestureState* oldState = state_;
  // The state is stored before notify, so listeners and waiting gestures that read state() see the
  // new value.
  state_ = newState;
  if (newState->isEndState()) gesturesManager_->scheduleGestureStateReset(keepAlive);
  notify(newState, oldState);
  if (isRecognition(newState)) gesturesManager_->onGestureRecognized(keepAlive);
  return true;
}

void Gesture::notify(GestureState* newState, GestureState* oldState) {
  for (const std::string& type :
       {std::string(GestureEvent::GESTURE_STATE_CHANGE), newState->toEventType()}) {
    // An event is built only for a type that has listeners.
    if (hasEventListener(type)) {
      dispatchEvent(runtime::make<GestureEvent>(type, newState, oldState));
    }
  }
  // The subclass hook runs after both dispatches, even when nobody listened.
  resetNotificationProperties();
}

void Gesture::gestureToFail_stateChangeHandler(const Ref<platform::events::Event>& event) {
  // Events that arrive when nothing is pending, or after this gesture has left POSSIBLE, have no
  // effect.
  if (!pendingRecognizedState_ || state_ != GestureState::POSSIBLE()) return;
  auto* gestureEvent = dynamic_cast<GestureEvent*>(event.get());
  if (!gestureEvent) return;
  GestureState* changed = gestureEvent->newState().get();
  if (changed == GestureState::FAILED()) {
    // The sender already reports FAILED here, so only the others can still hold recognition back.
    // The retry passes through mayRecognize again, including the delegate.
    if (!anyGestureToFail(isPossible)) setState(pendingRecognizedState_);
  } else if (!isWaitingOrFailed(changed)) {
    setState(GestureState::FAILED());
  }
}

void Gesture::touchBeginHandler(const Ref<Touch>& touch) {
  touchesMap_[touch->id] = touch;
  ++touchesCount_;
  // The hook runs before the move to POSSIBLE, so for a first touch it sees IDLE. If it ignores
  // that touch, the count returns to 0 and the gesture stays IDLE.
  onTouchBegin(*touch);
  if (touchesCount_ == 1 && state_ == GestureState::IDLE()) setState(GestureState::POSSIBLE());
}

void Gesture::touchMoveHandler(const Ref<Touch>& touch) {
  touchesMap_[touch->id] = touch;
  onTouchMove(*touch);
}

void Gesture::touchEndHandler(const Ref<Touch>& touch) {
  // The touch is removed before the hook runs: when one of two fingers lifts, onTouchEnd sees a
  // count of 1.
  touchesMap_.erase(touch->id);
  --touchesCount_;
  onTouchEnd(*touch);
}

void Gesture::touchCancelHandler(const Ref<Touch>& touch) {
  touchesMap_.erase(touch->id);
  --touchesCount_;
  onTouchCancel(*touch);
  // The hook may already have ended the gesture, in which case no further transition is made.
  if (state_->isEndState()) return;
  bool running = state_ == GestureState::BEGAN() || state_ == GestureState::CHANGED();
  setState(running ? GestureState::CANCELLED() : GestureState::FAILED());
}

void Gesture::updateCentralPoint() {
  double x = 0, y = 0;
  for (const auto& [id, touch] : touchesMap_) {
    Ref<Point> p = touch->location();
    x += p->x;
    y += p->y;
  }
  // Touches at (10, 20) and (30, 40) give (20, 30). At least one touch must be tracked, since 0.0
  // / 0 is NaN.
  centralPoint_->x = x / touchesCount_;
  centralPoint_->y = y / touchesCount_;
}

void Gesture::updateLocation() {
  updateCentralPoint();
  location_->x = centralPoint_->x;
  location_->y = centralPoint_->y;
}

uint32_t Gesture::slopForDpi(double dpi) {
  // Adding 0.5 before floor rounds to the nearest pixel: 252 dpi gives 20, and 160 dpi gives
  // 12.70, rounded to 13.
  return static_cast<uint32_t>(std::floor(dpi * 20 / 252 + 0.5));
}

uint32_t Gesture::DEFAULT_SLOP() {
  // The density is read on the first call and the result is kept for the life of the process.
  static const uint32_t slop = slopForDpi(platform::app::Capabilities::screenDPI());
  return slop;
}

RUNTIME_DEFINE_CLASS(Gesture, "gestures.gestures::Gesture",
                     c.base<platform::events::EventDispatcher>())

}  // namespace gestures::gestures
