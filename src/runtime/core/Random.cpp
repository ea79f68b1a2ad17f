/*
 * Draws random doubles from one shared Mersenne Twister engine, seeded from the clock on first
 * use.
 */
#include "runtime/core/Random.h"

#include <chrono>
#include <random>

namespace runtime {

namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 e(static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return e;
}
}  // namespace

double Random::next() {
  // The shift leaves 53 bits, which a double holds exactly, so the largest result stays just below
  // 1.
  return static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740992.0);
}

void Random::seed(uint64_t seed) { engine().seed(seed); }

}  // namespace runtime
