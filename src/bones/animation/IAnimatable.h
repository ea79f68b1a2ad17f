#pragma once

namespace bones::animation {

// What the skeleton clock steps; separate from the display engine's juggler contract.
class IAnimatable {
 public:
  virtual ~IAnimatable() = default;
  // `passedTime` in seconds.
  virtual void advanceTime(double passedTime) = 0;
};

}  // namespace bones::animation
