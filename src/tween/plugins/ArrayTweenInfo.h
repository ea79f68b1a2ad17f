#pragma once

#include <cstdint>

namespace tween::plugins {

// One moving element of an array tween: its index, start and change.
struct ArrayTweenInfo {
  uint32_t i;
  double s;
  double c;
};

}  // namespace tween::plugins
