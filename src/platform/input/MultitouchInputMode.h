/*
 * Gives the three touch input modes their names, as constants shared by setter and readers.
 */
#pragma once

namespace platform::input {

// Values of Multitouch::inputMode.
struct MultitouchInputMode {
  static constexpr const char* NONE = "none";
  static constexpr const char* TOUCH_POINT = "touchPoint";
  static constexpr const char* GESTURE = "gesture";
};

}  // namespace platform::input
