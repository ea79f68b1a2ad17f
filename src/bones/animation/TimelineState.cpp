#include "bones/animation/TimelineState.h"

#include <cmath>
#include <numbers>

namespace bones::animation {

double TimelineState::getEaseValue(double value, double easing) {
  double curve;
  double strength;
  if (easing > 1) {
    curve = 0.5 * (1 - std::cos(value * std::numbers::pi));
    strength = easing - 1;
  } else if (easing > 0) {
    curve = std::sin(value * std::numbers::pi / 2);
    strength = easing;
  } else if (easing < 0) {
    curve = 1 - std::cos(value * std::numbers::pi / 2);
    strength = -easing;
  } else {
    return std::nan("");
  }
  return (curve - value) * strength + value;
}

}  // namespace bones::animation
