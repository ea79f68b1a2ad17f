/*
 * Converts angles and rounds sizes up to powers of two.
 */
#include "engine/utils/MathUtil.h"

#include <numbers>

namespace engine::utils {

double deg2rad(double deg) {
  return deg / 180.0 * std::numbers::pi;
}

int getNextPowerOfTwo(int number) {
  // A power of two has one bit set: 8 & 7 is 0.
  if (number > 0 && (number & (number - 1)) == 0) return number;
  long long result = 1;
  while (result < number) result *= 2;
  return static_cast<int>(result);
}

}  // namespace engine::utils
