/*
 * Gives a tween's event names as string constants next to the event class that is created with one
 * of them.
 */
#pragma once

#include "platform/events/Event.h"

namespace tween::events {

// What a FullTween reports to its listeners.
class TweenEvent : public platform::events::Event {
  RUNTIME_CLASS
 public:
  static constexpr double VERSION = 12;
  static constexpr const char* START = "start";
  // The string is "change", not "update", so a listener registered under the constant's name hears
  // nothing.
  static constexpr const char* UPDATE = "change";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* REVERSE_COMPLETE = "reverseComplete";
  static constexpr const char* REPEAT = "repeat";

  explicit TweenEvent(std::string type, bool bubbles = false, bool cancelable = false);

  runtime::Ref<platform::events::Event> clone() const override;
};

}  // namespace tween::events
