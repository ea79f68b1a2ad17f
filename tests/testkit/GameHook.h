#pragma once

#include <cstdint>
#include <string>

#include "platform/geom/Point.h"

namespace testkit {

// What the play tests and the game benchmarks do to the running game, without a test framework.
class GameHook {
 public:
  // Enters case `index` of the stage list with `character` as the patient, as the menu does:
  // the character's pictures, then its flags, then the scene. The switch runs in later frames.
  static void enterCase(const std::string& character, int index);
  // Queues one finger event (an SDL_FINGER* type) at engine-stage point `p` for the next frame's
  // input.
  static void queueFinger(uint32_t type, const platform::geom::Point& p, int finger = 0);
  // The same, and runs the frame that reads it.
  static void finger(uint32_t type, const platform::geom::Point& p, int finger = 0);
};

}  // namespace testkit
