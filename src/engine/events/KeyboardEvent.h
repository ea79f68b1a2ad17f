/*
 * Holds the codes and modifier states of one key action, fixed at construction, plus a flag that
 * listeners can set and the sender can read afterwards.
 */
#pragma once

#include <cstdint>

#include "engine/events/Event.h"

namespace engine::events {

// A key press or release, broadcast through the tree; never bubbles. Its data is the key code.
class KeyboardEvent : public Event {
  RUNTIME_CLASS
 public:
  static constexpr const char* KEY_UP = "keyUp";
  static constexpr const char* KEY_DOWN = "keyDown";

  // ctrlKey comes before altKey here, while the fields are declared the other way round; both are
  // bool, so swapped arguments compile without complaint.
  explicit KeyboardEvent(std::string type, uint32_t charCode = 0, uint32_t keyCode = 0,
                         uint32_t keyLocation = 0, bool ctrlKey = false, bool altKey = false,
                         bool shiftKey = false)
      : Event(std::move(type), false, keyCode),
        charCode_(charCode),
        keyCode_(keyCode),
        keyLocation_(keyLocation),
        altKey_(altKey),
        ctrlKey_(ctrlKey),
        shiftKey_(shiftKey) {}

  // Nothing in the class clears the flag, so it stays set whichever listeners run later.
  void preventDefault() { isDefaultPrevented_ = true; }
  bool isDefaultPrevented() const { return isDefaultPrevented_; }
  uint32_t charCode() const { return charCode_; }
  uint32_t keyCode() const { return keyCode_; }
  uint32_t keyLocation() const { return keyLocation_; }
  bool altKey() const { return altKey_; }
  bool ctrlKey() const { return ctrlKey_; }
  bool shiftKey() const { return shiftKey_; }

 private:
  uint32_t charCode_, keyCode_, keyLocation_;
  bool altKey_, ctrlKey_, shiftKey_;
  bool isDefaultPrevented_ = false;
};

}  // namespace engine::events
