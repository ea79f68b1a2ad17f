#pragma once

#include <cstdint>

#include "runtime/core/ClassInfo.h"

namespace engine::extensions {

// The state of one particle of a `ParticleSystem`, in the system's own coordinates. It is dead
// once `currentTime` is not below `totalTime`.
class Particle : public runtime::Object {
  RUNTIME_CLASS
 public:
  double x = 0;
  double y = 0;
  double scale = 1;
  double rotation = 0;
  uint32_t color = 0xFFFFFF;
  double alpha = 1;
  double currentTime = 0;
  double totalTime = 1;
};

}  // namespace engine::extensions
