#pragma once

#include <cstdint>

namespace tween::plugins {

// One moving element of an array tween: its index, start and change.
struct ArrayTweenInfo {
  uint32_t i;  // index of the element in the array
  double s;    // start value
  double c;    // change: end − start
};

}  // namespace tween::plugins
