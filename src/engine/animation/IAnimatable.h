#pragma once

#include "runtime/core/ClassInfo.h"

namespace engine::animation {

// Anything that moves its own clock on when a juggler (or its owner) advances it.
class IAnimatable {
  RUNTIME_INTERFACE
 public:
  virtual ~IAnimatable() = default;

  // `time`: seconds since the previous step.
  virtual void advanceTime(double time) = 0;
};

}  // namespace engine::animation
