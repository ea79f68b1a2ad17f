/*
 * Defines the event that tells listeners which state a gesture left and which it entered. Its type
 * is a plain string, and both states are fixed when the event is made.
 */
#pragma once

#include "gestures/core/GestureState.h"
#include "platform/events/Event.h"

namespace gestures::events {

// A gesture's change of state; never bubbles, cannot be cancelled.
class GestureEvent : public platform::events::Event {
  RUNTIME_CLASS
 public:
  // The eight names for single states must equal what GestureState::toEventType() builds, for
  // example "gesture" + "B" + "egan" for BEGAN. A listener registered under a differing name would
  // not match.
  static constexpr const char* GESTURE_IDLE = "gestureIdle";
  static constexpr const char* GESTURE_POSSIBLE = "gesturePossible";
  static constexpr const char* GESTURE_RECOGNIZED = "gestureRecognized";
  static constexpr const char* GESTURE_BEGAN = "gestureBegan";
  static constexpr const char* GESTURE_CHANGED = "gestureChanged";
  static constexpr const char* GESTURE_ENDED = "gestureEnded";
  static constexpr const char* GESTURE_CANCELLED = "gestureCancelled";
  static constexpr const char* GESTURE_FAILED = "gestureFailed";
  // Belongs to no single state, so toEventType() never yields it.
  static constexpr const char* GESTURE_STATE_CHANGE = "gestureStateChange";

  // The new state comes before the old one. Both have the same type, so swapped arguments would
  // still compile.
  GestureEvent(std::string type, core::GestureState* newState, core::GestureState* oldState);

  runtime::Ref<core::GestureState> newState() const { return newState_; }
  runtime::Ref<core::GestureState> oldState() const { return oldState_; }

  runtime::Ref<platform::events::Event> clone() const override;
  // "[GestureEvent type="gestureBegan" oldState=GestureState.POSSIBLE newState=GestureState.BEGAN]"
  std::string toString() const override;

 private:
  runtime::Ref<core::GestureState> newState_;
  runtime::Ref<core::GestureState> oldState_;
};

}  // namespace gestures::events
