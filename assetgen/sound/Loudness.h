#pragma once

#include <span>

#include "sound/Wave.h"

namespace assetgen::sound {

// One loudness for every sound: the level of the loud part of a sound (RMS of 50 ms windows within
// 20 dB of its loudest window), so a short click and a long loop sound equally loud.
class Loudness {
 public:
  static constexpr double kTargetDb = -18.0;
  static constexpr double kCeiling = 0.95;

  // dB full scale; very quiet input gives a large negative number.
  static double measure(std::span<const float> samples, int rate, int channels = 1);
  // Brings the wave to kTargetDb less the boost the game plays it with (`level` > 1 amplifies);
  // peaks are rounded off below kCeiling. Returns the loudness reached.
  static double normalise(Wave& wave, double level = 1);
};

}  // namespace assetgen::sound
