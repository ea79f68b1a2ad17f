#pragma once

namespace engine::utils {

// Degrees to radians: deg / 180 · π, division first.
double deg2rad(double deg);
// `number` when it is a positive power of two, else the next larger one; 1 for 0 or less.
int getNextPowerOfTwo(int number);

}  // namespace engine::utils
