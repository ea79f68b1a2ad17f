#pragma once

namespace engine::events {

// The phases of a touch; only constants.
class TouchPhase {
 public:
  TouchPhase() = delete;

  // The mouse over the stage with no button pressed (and the simulated second finger).
  static constexpr const char* HOVER = "hover";
  static constexpr const char* BEGAN = "began";
  static constexpr const char* MOVED = "moved";
  // Down without input in a pass in which other touches had some.
  static constexpr const char* STATIONARY = "stationary";
  // Lifted in this pass; the touch is forgotten at the end of it.
  static constexpr const char* ENDED = "ended";
};

}  // namespace engine::events
