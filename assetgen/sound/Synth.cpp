/*
 * Generates and shapes waves sample by sample. The generators return a new Wave, while the shapers
 * change theirs in place and return the same reference, so calls can be nested or chained. tone()
 * runs through toneOf(), and hit(), fades() and tremolo() all reduce to a gain curve handed to
 * envelope(). Filter and reverb state lives only for one call, so nothing carries over between
 * sounds.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assetgen::sound {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Softens the jumps of the square and saw waves, which would alias otherwise.
double blep(double phase, double dt) {
  // phase runs from 0 to 1 and dt is its step per sample, so only the samples next to the wrap are
  // corrected. At phase 0 the result is -1, which lifts the saw's -1 to 0, halfway through its
  // jump.
  if (phase < dt) {
    const double t = phase / dt;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double t = (phase - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double oscillate(Shape shape, double phase, double dt) {
  switch (shape) {
    case Shape::Sine:
      return std::sin(kTau * phase);
    case Shape::Triangle:
      return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Shape::Saw:
      return 2.0 * phase - 1.0 - blep(phase, dt);
    case Shape::Square: {
      const double half = std::fmod(phase + 0.5, 1.0);
      // The square jumps up at phase 0 and down at 0.5, hence one correction added and one
      // subtracted half a cycle away.
      return (phase < 0.5 ? 1.0 : -1.0) + blep(phase, dt) - blep(half, dt);
    }
  }
  return 0.0;
}

// A feedback comb with damping, the body of the room.
class Comb {
 public:
  explicit Comb(size_t length) : line_(length, 0.0f) {}
  float step(float x) {
    const float out = line_[pos_];
    // Averaging with the previous value dulls each echo a little more than the last. The feedback
    // of 0.78 must stay below 1 for the echoes to die out: 1, 0.78, 0.61 and so on for a steady
    // level.
    damp_ = out * 0.7f + damp_ * 0.3f;
    line_[pos_] = x + damp_ * 0.78f;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
  float damp_ = 0;
};

class AllPass {
 public:
  explicit AllPass(size_t length) : line_(length, 0.0f) {}
  float step(float x) {
    const float delayed = line_[pos_];
    line_[pos_] = x + delayed * 0.5f;
    pos_ = (pos_ + 1) % line_.size();
    // A single 1 comes out as -1 at once, then as 1, 0.5 and 0.25, one line length apart.
    return delayed - x;
  }

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
};

}  // namespace

Wave tone(double seconds, double f0, double f1, Shape shape) {
  const double end = f1 > 0 ? f1 : f0;
  // Equal times give equal ratios: 240 to 960 Hz over one second passes 480 at the half. f0 must
  // not be 0.
  return toneOf(
      seconds, [=](double t) { return f0 * std::pow(end / f0, t / std::max(seconds, 1e-9)); },
      shape);
}

Wave toneOf(double seconds, const Curve& hz, Shape shape) {
  Wave wave(seconds);
  double phase = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const double dt = hz(static_cast<double>(i) / Wave::kRate) / Wave::kRate;
    wave[i] = static_cast<float>(oscillate(shape, phase, dt));
    // Adding up the phase keeps the waveform continuous while the frequency changes; hz must not
    // go negative, or phase leaves its range.
    phase = std::fmod(phase + dt, 1.0);
  }
  return wave;
}

Wave bell(double seconds, double hz, double ratio, double index, double tau) {
  Wave wave(seconds);
  for (size_t i = 0; i < wave.size(); ++i) {
    const double t = static_cast<double>(i) / Wave::kRate;
    // Only the modulation decays, so the sound turns from bright to a pure sine at full volume;
    // fading it out is the caller's job.
    const double mod = index * std::exp(-t / tau) * std::sin(kTau * hz * ratio * t);
    wave[i] = static_cast<float>(std::sin(kTau * hz * t + mod));
  }
  return wave;
}

Wave noise(double seconds, Rng& rng) {
  Wave wave(seconds);
  for (float& s : wave.samples()) s = static_cast<float>(rng.bipolar());
  return wave;
}

Wave& filter(Wave& wave, Biquad::Type type, double hz, double q, bool circular) {
  Biquad(type, hz, q).process(wave, circular);
  return wave;
}

Wave& sweep(Wave& wave, Biquad::Type type, const Curve& hz, double q, bool circular) {
  Biquad(type, hz(0), q).sweep(wave, hz, circular);
  return wave;
}

Wave& envelope(Wave& wave, const Curve& gain) {
  for (size_t i = 0; i < wave.size(); ++i) {
    wave[i] = static_cast<float>(wave[i] * gain(static_cast<double>(i) / Wave::kRate));
  }
  return wave;
}

// An attack of 0 skips the ramp and its division. One tau after the attack the gain is about 0.37.
Wave& hit(Wave& wave, double attack, double tau) {
  return envelope(
      wave, [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / tau); });
}

Wave& fades(Wave& wave, double in, double out) {
  const double length = wave.seconds();
  return envelope(wave, [=](double t) {
    const double a = in > 0 ? std::min(1.0, t / in) : 1.0;
    const double b = out > 0 ? std::min(1.0, (length - t) / out) : 1.0;
    return std::max(0.0, std::min(a, b));
  });
}

Wave& tremolo(Wave& wave, double cycles, double depth) {
  const double length = wave.seconds();
  return envelope(wave,
                  [=](double t) { return 1.0 - depth * cyclic(t, length, std::round(cycles)); });
}

Wave& saturate(Wave& wave, double drive) {
  // Dividing by this keeps 1 at 1 while lifting quieter samples: with drive 2, 0.5 becomes about
  // 0.79. A drive of 0 would divide by zero.
  const double norm = std::tanh(drive);
  for (float& s : wave.samples()) s = static_cast<float>(std::tanh(s * drive) / norm);
  return wave;
}

Wave resample(const Wave& wave, double ratio, int rate) {
  const double step = ratio * rate / Wave::kRate;
  const auto frames = static_cast<size_t>(static_cast<double>(wave.size()) / step);
  Wave out = Wave::ofFrames(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double x = static_cast<double>(i) * step;
    const auto k = static_cast<size_t>(x);
    const double f = x - static_cast<double>(k);
    const float a = wave[k];
    const float b = k + 1 < wave.size() ? wave[k + 1] : 0.0f;
    out[i] = static_cast<float>(a + (b - a) * f);
  }
  return out;
}

Wave& reverb(Wave& wave, double amount, bool circular) {
  std::array<Comb, 4> combs{Comb(1557), Comb(1617), Comb(1491), Comb(1422)};
  std::array<AllPass, 2> passes{AllPass(556), AllPass(441)};
  auto wet = [&](float x) {
    float sum = 0;
    for (Comb& c : combs) sum += c.step(x * 0.25f);
    for (AllPass& p : passes) sum = p.step(sum);
    return sum;
  };
  if (circular) {
    // A first pass with its output thrown away fills the delay lines, so the start of the loop
    // already carries the echoes of its end.
    for (float s : wave.samples()) wet(s);
  }
  const auto mix = static_cast<float>(amount);
  for (float& s : wave.samples()) s += wet(s) * mix;
  return wave;
}

double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double cyclic(double t, double length, double cycles, double phase) {
  // The value starts at 0 and reaches 1 after half a cycle; phase is counted in cycles, so 0.5
  // starts at the top.
  return 0.5 - 0.5 * std::cos(kTau * (cycles * t / length + phase));
}

}  // namespace assetgen::sound
