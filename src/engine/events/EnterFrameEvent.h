#pragma once

#include "engine/events/Event.h"

namespace engine::events {

// The frame's event; its data is the passed time in seconds.
class EnterFrameEvent : public Event {
  RUNTIME_CLASS
 public:
  static constexpr const char* ENTER_FRAME = "enterFrame";

  EnterFrameEvent(std::string type, double passedTime, bool bubbles = false)
      : Event(std::move(type), bubbles, passedTime) {}
  double passedTime() const { return data().toNumber(); }
};

}  // namespace engine::events
