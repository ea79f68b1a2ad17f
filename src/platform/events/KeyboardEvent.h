/*
 * Declares a keyboard event whose key data is set once, by the constructor, and is read through
 * const getters. Only the type is required; the codes default to 0 and the modifiers to false.
 */
#pragma once

#include <cstdint>

#include "platform/events/Event.h"

namespace platform::events {

// A key pressed or released.
class KeyboardEvent : public Event {
  RUNTIME_CLASS
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  // Bubbles by default, unlike ProgressEvent and TimerEvent, so listeners on ancestors can see the
  // key too.
  explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false,
                         uint32_t charCode = 0, uint32_t keyCode = 0, uint32_t keyLocation = 0,
                         bool ctrlKey = false, bool altKey = false, bool shiftKey = false);

  uint32_t charCode() const { return charCode_; }
  uint32_t keyCode() const { return keyCode_; }
  uint32_t keyLocation() const { return keyLocation_; }
  bool ctrlKey() const { return ctrlKey_; }
  bool altKey() const { return altKey_; }
  bool shiftKey() const { return shiftKey_; }
  runtime::Ref<Event> clone() const override;
  std::string toString() const override;

 private:
  uint32_t charCode_, keyCode_, keyLocation_;
  bool ctrlKey_, altKey_, shiftKey_;
};

}  // namespace platform::events
