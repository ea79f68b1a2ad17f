#pragma once

#include <cstdint>

namespace platform::events {

// The values of `Event::eventPhase`.
struct EventPhase {
  static constexpr uint32_t CAPTURING_PHASE = 1;
  static constexpr uint32_t AT_TARGET = 2;
  static constexpr uint32_t BUBBLING_PHASE = 3;
};

}  // namespace platform::events
