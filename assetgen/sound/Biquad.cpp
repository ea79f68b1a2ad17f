/*
 * Runs a wave through a second-order recursive filter, one sample at a time. design() turns type,
 * cutoff and q into five coefficients, step() applies them to the last two inputs and outputs, and
 * process() and sweep() drive step() over the wave in place. The history is not cleared between
 * calls, so a second wave sent through the same object starts with the ringing of the first.
 */
#include "sound/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::sound {

namespace {

constexpr size_t kSweepBlock = 32;

}  // namespace

Biquad::Biquad(Type type, double hz, double q, double gainDb)
    : type_(type), q_(q), gainDb_(gainDb) {
  design(hz);
}

void Biquad::design(double hz) {
  // Keeps the cutoff below half the sample rate. Beyond that sin(w), and with it alpha, turns
  // negative and the feedback would grow instead of dying away.
  const double f = std::clamp(hz, 10.0, Wave::kRate * 0.45);
  const double w = 2 * std::numbers::pi * f / Wave::kRate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2 * q_);
  double b0 = 0, b1 = 0, b2 = 0, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
  switch (type_) {
    case Type::LowPass:
      b0 = b2 = (1 - cw) / 2;
      b1 = 1 - cw;
      break;
    case Type::HighPass:
      b0 = b2 = (1 + cw) / 2;
      b1 = -(1 + cw);
      break;
    case Type::BandPass:
      b0 = alpha;
      b2 = -alpha;
      break;
    case Type::Peak: {
      const double a = std::pow(10.0, gainDb_ / 40);
      b0 = 1 + alpha * a;
      b1 = -2 * cw;
      b2 = 1 - alpha * a;
      a0 = 1 + alpha / a;
      a2 = 1 - alpha / a;
      break;
    }
  }
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

float Biquad::step(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

void Biquad::process(Wave& wave, bool circular) {
  if (circular) {
    for (size_t i = 0; i < wave.size(); ++i) step(wave[i]);
  }
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = step(wave[i]);
}

void Biquad::sweep(Wave& wave, const std::function<double(double)>& hz, bool circular) {
  auto pass = [&](bool keep) {
    for (size_t i = 0; i < wave.size(); ++i) {
      // New coefficients arrive at samples 0, 32, 64 and so on, while the history carries on
      // across the change. A circular sweep asks for the cutoff from t = 0 again in its second
      // pass.
      if (i % kSweepBlock == 0) design(hz(static_cast<double>(i) / Wave::kRate));
      const float y = step(wave[i]);
      if (keep) wave[i] = y;
    }
  };
  if (circular) pass(false);
  pass(true);
}

}  // namespace assetgen::sound
