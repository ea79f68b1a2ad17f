/*
 * Stores the one touch input mode that the whole program shares, accepting only the three known
 * names.
 */
#include "platform/input/Multitouch.h"

#include "platform/input/MultitouchInputMode.h"
#include "runtime/core/Error.h"

namespace platform::input {

// Created on first use, so touch starts out in gesture mode.
std::string& Multitouch::mode() {
  static std::string value = MultitouchInputMode::GESTURE;
  return value;
}

const std::string& Multitouch::inputMode() {
  return mode();
}

void Multitouch::setInputMode(const std::string& value) {
  // Compares text, since one side is a std::string.
  if (value != MultitouchInputMode::NONE && value != MultitouchInputMode::TOUCH_POINT &&
      value != MultitouchInputMode::GESTURE) {
    runtime::raise<runtime::ArgumentError>(
        "Error #2008: Parameter inputMode must be one of the accepted values.", 2008);
  }
  mode() = value;
}

}  // namespace platform::input
