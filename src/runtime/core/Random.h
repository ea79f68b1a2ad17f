#pragma once

#include <cstdint>

namespace runtime {

// The one random source behind Math.random; a seed makes a run reproducible.
class Random {
 public:
  // A number in [0, 1).
  static double next();
  static void seed(uint64_t seed);
};

}  // namespace runtime
