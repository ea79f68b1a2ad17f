#pragma once

#include "platform/events/Event.h"

namespace platform::events {

// A tick of a Timer and the end of its repeat count.
class TimerEvent : public Event {
  RUNTIME_CLASS
 public:
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";

  explicit TimerEvent(std::string type, bool bubbles = false, bool cancelable = false);

  runtime::Ref<Event> clone() const override;
  std::string toString() const override;
};

}  // namespace platform::events
