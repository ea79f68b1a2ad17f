#pragma once

#include "engine/events/Event.h"

namespace engine::events {

// The native stage's new size; its data is the point (width, height).
class ResizeEvent : public Event {
  RUNTIME_CLASS
 public:
  static constexpr const char* RESIZE = "resize";

  ResizeEvent(std::string type, int width, int height, bool bubbles = false);
  int width() const;
  int height() const;
};

}  // namespace engine::events
