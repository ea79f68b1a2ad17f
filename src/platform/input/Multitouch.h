#pragma once

#include <string>

namespace platform::input {

// How touch contacts reach the native stage: "none" (the primary contact as mouse events),
// "touchPoint" (a touch event per contact, and the mouse as touch point 0) or "gesture" (here
// like "none": no gesture events are made).
class Multitouch {
 public:
  static const std::string& inputMode();
  // ArgumentError 2008 for any other value.
  static void setInputMode(const std::string& mode);
  static bool supportsTouchEvents() { return true; }
  static bool supportsGestureEvents() { return false; }
  static int maxTouchPoints() { return 10; }

 private:
  static std::string& mode();
};

}  // namespace platform::input
