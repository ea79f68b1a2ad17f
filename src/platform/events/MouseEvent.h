/*
 * Declares the mouse event types and the two values a mouse event adds to PointerEvent. The button
 * state and delta are fixed at construction, while the inherited position and modifiers can still
 * be changed through setters.
 */
#pragma once

#include <cmath>

#include "platform/events/PointerEvent.h"

namespace platform::events {

// A mouse action on the native stage.
class MouseEvent : public PointerEvent {
  RUNTIME_CLASS
 public:
  static constexpr const char* CLICK = "click";
  static constexpr const char* DOUBLE_CLICK = "doubleClick";
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";
  static constexpr const char* MOUSE_WHEEL = "mouseWheel";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* ROLL_OUT = "rollOut";

  // NAN marks a local position that was not given; since NAN never equals itself, test for it with
  // std::isnan.
  explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false,
                      double localX = NAN, double localY = NAN, bool ctrlKey = false,
                      bool altKey = false, bool shiftKey = false, bool buttonDown = false,
                      int delta = 0);

  bool buttonDown() const { return buttonDown_; }
  int delta() const { return delta_; }
  runtime::Ref<Event> clone() const override;
  std::string toString() const override;

 private:
  bool buttonDown_;
  int delta_;
};

}  // namespace platform::events
