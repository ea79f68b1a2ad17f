#pragma once

#include <functional>

#include "sound/Wave.h"

namespace assetgen::sound {

// A second-order filter in the usual cookbook forms.
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass, Peak };

  Biquad(Type type, double hz, double q, double gainDb = 0);

  // Filters in place. A circular pass runs the wave twice and keeps the second pass, so the
  // filter's memory at the start is the one it has at the end: a loop stays seamless.
  void process(Wave& wave, bool circular = false);
  // Filters with a cutoff that follows `hz(t)` (t in seconds), updated every few samples.
  void sweep(Wave& wave, const std::function<double(double)>& hz, bool circular = false);

 private:
  void design(double hz);
  float step(float x);

  Type type_;
  double q_;
  double gainDb_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace assetgen::sound
