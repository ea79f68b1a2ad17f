#pragma once

namespace bones::animation {

// The state of one bone timeline while a clip plays.
class TimelineState {
 public:
  // The eased progress of `value` (0 to 1) for an easing strength that is neither 0 nor NaN:
  // above 1 a sine in-out curve of strength easing − 1, up to 1 a sine-out curve, below 0 a
  // sine-in curve of strength −easing.
  static double getEaseValue(double value, double easing);
};

}  // namespace bones::animation
