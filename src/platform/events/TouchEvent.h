/*
 * Declares the touch event types and the data of the contact that goes with them. Several contacts
 * can send the same types, so touchPointID is what tells one finger's events from another's.
 */
#pragma once

#include <cmath>

#include "platform/events/PointerEvent.h"

namespace platform::events {

// One contact point of the touch screen.
class TouchEvent : public PointerEvent {
  RUNTIME_CLASS
 public:
  static constexpr const char* TOUCH_BEGIN = "touchBegin";
  static constexpr const char* TOUCH_MOVE = "touchMove";
  static constexpr const char* TOUCH_END = "touchEnd";
  static constexpr const char* TOUCH_OVER = "touchOver";
  static constexpr const char* TOUCH_OUT = "touchOut";
  static constexpr const char* TOUCH_ROLL_OVER = "touchRollOver";
  static constexpr const char* TOUCH_ROLL_OUT = "touchRollOut";
  static constexpr const char* TOUCH_TAP = "touchTap";

  // Size, pressure and local position default to NAN, which means not supplied and differs from a
  // real 0; check with std::isnan, as NAN == NAN is false.
  explicit TouchEvent(std::string type, bool bubbles = true, bool cancelable = false,
                      int touchPointID = 0, bool isPrimaryTouchPoint = false, double localX = NAN,
                      double localY = NAN, double sizeX = NAN, double sizeY = NAN,
                      double pressure = NAN);

  int touchPointID() const { return touchPointID_; }
  bool isPrimaryTouchPoint() const { return isPrimaryTouchPoint_; }
  double sizeX() const { return sizeX_; }
  double sizeY() const { return sizeY_; }
  double pressure() const { return pressure_; }
  runtime::Ref<Event> clone() const override;
  std::string toString() const override;

 private:
  // Defaults to 0, so an id of 0 does not show that the caller set one.
  int touchPointID_;
  bool isPrimaryTouchPoint_;
  double sizeX_, sizeY_;
  double pressure_;
};

}  // namespace platform::events
