/*
 * Routes touches to gestures and settles which gestures may go on together. A touch begins by
 * collecting the gestures on its target and the target's ancestors into a list of its own; later
 * moves, the end and the cancel use that list and no longer search the display tree. A recognised
 * gesture fails related ones still in POSSIBLE. Gestures scheduled for reset count as dirty and
 * receive no touches until the next frame resets them. onTouchBegin must come before any other
 * call for the same touch.
 */
#include "gestures/core/GesturesManager.h"

#include <algorithm>

#include "gestures/core/GestureKit.h"
#include "gestures/core/GestureState.h"
#include "gestures/gestures/Gesture.h"
#include "gestures/input/NativeInputAdapter.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"

namespace gestures::core {

using ::gestures::gestures::Gesture;
using platform::events::Event;
using runtime::Ref;

namespace {

void requireGesture(const GesturesManager::GestureRef& gesture) {
  if (!gesture) runtime::raise<runtime::ArgumentError>("Argument 'gesture' must be not null.");
}

}  // namespace

GesturesManager::GesturesManager() : frameTickerShape_(runtime::make<platform::display::Shape>()) {}

// Looks up the entry by object identity, after dropping entries whose target has been destroyed.
// That clean-up can move elements, so an iterator from an earlier call must not be used after this
// one. Returns end() when the target has no gestures.
std::vector<GesturesManager::TargetGestures>::iterator GesturesManager::findTarget(
    const runtime::Object* target) {
  std::erase_if(gesturesForTargetMap_, [](const TargetGestures& t) { return t.target.expired(); });
  return std::find_if(gesturesForTargetMap_.begin(), gesturesForTargetMap_.end(),
                      [&](const TargetGestures& t) { return t.target.get() == target; });
}

bool GesturesManager::isDirty(const Gesture* gesture) const {
  return std::any_of(dirtyGesturesMap_.begin(), dirtyGesturesMap_.end(),
                     [&](const auto& weak) { return weak.get() == gesture; });
}

void GesturesManager::onStageAvailable(platform::display::Stage* stage) {
  stage_ = Ref<platform::display::Stage>(stage);
  // An input adapter that is already set stays in place; the native one only fills the gap.
  if (!GestureKit::inputAdapter()) {
    GestureKit::setInputAdapter(runtime::make<input::NativeInputAdapter>(stage_));
  }
}

void GesturesManager::resetDirtyGestures() {
  // Walks a copy, so a reset that schedules or removes gestures cannot invalidate the loop.
  for (const auto& weak : std::vector(dirtyGesturesMap_)) {
    if (Ref<Gesture> gesture = weak.lock()) gesture->reset();
  }
  dirtyGesturesCount_ = 0;
  dirtyGesturesMap_.clear();
  // The ticker listens only while resets are pending; scheduleGestureStateReset adds the listener
  // again.
  frameTickerShape_->removeEventListener(
      Event::ENTER_FRAME, runtime::method(this, &GesturesManager::enterFrameHandler));
}

void GesturesManager::addGesture(const GestureRef& gesture) {
  requireGesture(gesture);
  Ref<runtime::Object> target = gesture->target();
  if (!target) runtime::raise<runtime::IllegalOperationError>("Gesture must have target.");
  auto entry = findTarget(target.get());
  if (entry == gesturesForTargetMap_.end()) {
    // The target is held weakly and the gesture strongly: registration keeps the gesture alive but
    // not the object it watches.
    gesturesForTargetMap_.push_back({runtime::WeakRef<runtime::Object>(target), {gesture}});
  } else if (std::find(entry->gestures.begin(), entry->gestures.end(), gesture) ==
             entry->gestures.end()) {
    entry->gestures.push_back(gesture);
  }
  if (std::none_of(gesturesMap_.begin(), gesturesMap_.end(),
                   [&](const auto& weak) { return weak.get() == gesture.get(); })) {
    gesturesMap_.emplace_back(gesture);
  }
  auto* native = dynamic_cast<platform::display::DisplayObject*>(target.get());
  // Waiting for a stage makes sense only while none is known and the target is a native display
  // object.
  if (stage_ || !native) return;
  if (native->stage()) {
    onStageAvailable(native->stage());
  } else {
    native->addEventListener(
        Event::ADDED_TO_STAGE,
        runtime::method(this, &GesturesManager::gestureTarget_addedToStageHandler));
  }
}

void GesturesManager::gestureTarget_addedToStageHandler(const Ref<Event>& event) {
  auto* native = dynamic_cast<platform::display::DisplayObject*>(event->target().get());
  if (!native) return;
  // Removed before the stage check, so each target's listener runs once even when another target
  // has already supplied the stage.
  native->removeEventListener(
      Event::ADDED_TO_STAGE,
      runtime::method(this, &GesturesManager::gestureTarget_addedToStageHandler));
  if (!stage_) onStageAvailable(native->stage());
}

void GesturesManager::removeGesture(const GestureRef& gesture) {
  requireGesture(gesture);
  Ref<runtime::Object> target = gesture->target();
  if (target) {
    auto entry = findTarget(target.get());
    if (entry != gesturesForTargetMap_.end() && entry->gestures.size() > 1) {
      std::erase(entry->gestures, gesture);
    } else if (entry != gesturesForTargetMap_.end()) {
      gesturesForTargetMap_.erase(entry);
      if (auto* dispatcher = dynamic_cast<platform::events::EventDispatcher*>(target.get())) {
        dispatcher->removeEventListener(
            Event::ADDED_TO_STAGE,
            runtime::method(this, &GesturesManager::gestureTarget_addedToStageHandler));
      }
    }
  }
  // Done even when the target is gone, so a removed gesture is no longer a candidate in
  // onGestureRecognized.
  std::erase_if(gesturesMap_, [&](const auto& weak) { return weak.get() == gesture.get(); });
  gesture->reset();
}

void GesturesManager::scheduleGestureStateReset(const GestureRef& gesture) {
  if (isDirty(gesture.get())) return;
  dirtyGesturesMap_.emplace_back(gesture);
  ++dirtyGesturesCount_;
  frameTickerShape_->addEventListener(Event::ENTER_FRAME,
                                      runtime::method(this, &GesturesManager::enterFrameHandler));
}

void GesturesManager::enterFrameHandler(const Ref<Event>&) {
  resetDirtyGestures();
}

// Decides in stages: the candidate's own condition, then kinship of the two targets, then the
// rules of both gestures, then both delegates. With a gesture recognised on a button and a
// candidate on the panel around it, the panel's adapter contains the button, so the two are
// related. Gestures on two sibling buttons are not, and neither fails the other.
bool GesturesManager::shouldFail(Gesture& recognized, Gesture& candidate) const {
  Ref<runtime::Object> recognizedTarget = recognized.target();
  Ref<runtime::Object> candidateTarget = candidate.target();
  if (&candidate == &recognized || !recognizedTarget || !candidateTarget || !candidate.enabled() ||
      candidate.state() != GestureState::POSSIBLE()) {
    return false;
  }
  bool related = candidateTarget == recognizedTarget ||
                 recognized.targetAdapter()->contains(candidateTarget.get()) ||
                 candidate.targetAdapter()->contains(recognizedTarget.get());
  if (!related || !recognized.canPreventGesture(candidate) ||
      !candidate.canBePreventedByGesture(recognized)) {
    return false;
  }
  // Each delegate is asked with its own gesture first. One true answer from either side is enough
  // to spare the candidate.
  auto recognizedDelegate = recognized.delegate();
  if (recognizedDelegate &&
      recognizedDelegate->gesturesShouldRecognizeSimultaneously(recognized, candidate)) {
    return false;
  }
  auto candidateDelegate = candidate.delegate();
  return !candidateDelegate ||
         !candidateDelegate->gesturesShouldRecognizeSimultaneously(candidate, recognized);
}

void GesturesManager::onGestureRecognized(const GestureRef& gesture) {
  // The copy lets a state change add or remove gestures without breaking the loop, and lock()
  // keeps each candidate alive while it is failed.
  for (const auto& weak : std::vector(gesturesMap_)) {
    Ref<Gesture> candidate = weak.lock();
    if (candidate && shouldFail(*gesture, *candidate)) {
      candidate->setState_internal(GestureState::FAILED());
    }
  }
}

// Raises a null reference error for a touch that has no list. The returned reference stays valid
// while other touches come and go, because map elements do not move; finishTouch ends it.
std::vector<GesturesManager::GestureRef>& GesturesManager::gesturesForTouch(
    const Ref<Touch>& touch) {
  auto it = gesturesForTouchMap_.find(touch.get());
  if (it == gesturesForTouchMap_.end()) runtime::throwNullReference();
  return it->second.second;
}

void GesturesManager::onTouchBegin(const Ref<Touch>& touch) {
  auto& gestures = gesturesForTouchMap_[touch.get()];
  // The map key is a bare address. Holding the touch here keeps that address from being reused
  // while the entry exists.
  gestures.first = touch;
  gestures.second.clear();
  auto& list = gestures.second;

  Ref<runtime::Object> target = touch->target;
  Ref<IDisplayListAdapter> adapter = GestureKit::getDisplayListAdapter(target.get());
  if (!adapter) {
    runtime::raise("Display list adapter not found for target of type '" +
                   runtime::getQualifiedClassName(runtime::Value(target)) + "'.");
  }
  std::vector<Ref<runtime::Object>> hierarchy = adapter->getHierarchy(target.get());
  if (hierarchy.empty()) {
    runtime::raise("No hierarchy build for target '" + (target ? target->toString() : "null") +
                   "'. Something is wrong with that IDisplayListAdapter.");
  }
  // Lets gestures on the stage see touches from a hierarchy that does not end there: button, panel
  // becomes button, panel, stage.
  if (stage_ && hierarchy.back() != stage_) hierarchy.push_back(stage_);

  for (const Ref<runtime::Object>& object : hierarchy) {
    auto entry = findTarget(object.get());
    if (entry == gesturesForTargetMap_.end()) continue;
    // Copied because the delegate call below could change the registrations.
    std::vector<GestureRef> onObject = entry->gestures;
    for (auto g = onObject.rbegin(); g != onObject.rend(); ++g) {
      auto delegate = (*g)->delegate();
      if ((*g)->enabled() && (!delegate || delegate->gestureShouldReceiveTouch(**g, *touch))) {
        // Inserting at the front and walking backwards below gives the order of collection. If the
        // target has A then B and its parent has C, the list grows from B to A, B to C, A, B, and
        // the handlers run for B, A, C: innermost object first, latest gesture first.
        list.insert(list.begin(), *g);
      }
    }
  }
  // Counting down lets an element be erased without shifting those still to visit. A dirty gesture
  // is dropped from the list, so it misses the whole touch, even if its reset comes before the
  // touch ends.
  for (size_t i = list.size(); i-- > 0;) {
    if (isDirty(list[i].get()))
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      list[i]->touchBeginHandler(touch);
  }
}

void GesturesManager::onTouchMove(const Ref<Touch>& touch) {
  auto& list = gesturesForTouch(touch);
  for (size_t i = list.size(); i-- > 0;) {
    // This reference keeps the gesture alive through its handler, whatever happens to the list.
    GestureRef gesture = list[i];
    if (!isDirty(gesture.get()) && gesture->isTrackingTouch(touch->id)) {
      gesture->touchMoveHandler(touch);
    } else {
      // A gesture that has stopped tracking the touch is dropped for good and will not see its end
      // either.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void GesturesManager::finishTouch(const Ref<Touch>& touch,
                                  void (Gesture::*handler)(const Ref<Touch>&)) {
  // Works on a copy, so handlers cannot disturb the loop. Dirtiness is checked again for each
  // gesture, since an earlier handler may have caused a later one to be scheduled for reset.
  std::vector<GestureRef> list = gesturesForTouch(touch);
  for (auto g = list.rbegin(); g != list.rend(); ++g) {
    if (!isDirty(g->get()) && (*g)->isTrackingTouch(touch->id)) ((**g).*handler)(touch);
  }
  gesturesForTouchMap_.erase(touch.get());
}

void GesturesManager::onTouchEnd(const Ref<Touch>& touch) {
  finishTouch(touch, &Gesture::touchEndHandler);
}

void GesturesManager::onTouchCancel(const Ref<Touch>& touch) {
  finishTouch(touch, &Gesture::touchCancelHandler);
}

RUNTIME_DEFINE_CLASS(GesturesManager, "gestures.core::GesturesManager", c.base<runtime::Object>())

}  // namespace gestures::core
