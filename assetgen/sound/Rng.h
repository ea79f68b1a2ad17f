#pragma once

#include <cstdint>
#include <string_view>

namespace assetgen::sound {

// A small deterministic generator: every sound seeds its own from its name, so a run reproduces
// the same bytes whatever the thread order.
class Rng {
 public:
  explicit Rng(std::string_view seed) {
    for (char c : seed) state_ = (state_ ^ static_cast<uint8_t>(c)) * 0x100000001b3ULL;
  }
  uint64_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  // Uniform in [-1, 1).
  double bipolar() { return uniform() * 2.0 - 1.0; }

 private:
  uint64_t state_ = 0xcbf29ce484222325ULL;
};

}  // namespace assetgen::sound
