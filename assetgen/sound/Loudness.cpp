#include "sound/Loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::sound {

double Loudness::measure(std::span<const float> samples, int rate, int channels) {
  const size_t window = static_cast<size_t>(rate / 20) * static_cast<size_t>(channels);
  std::vector<double> powers;
  for (size_t start = 0; start < samples.size(); start += window) {
    const size_t end = std::min(samples.size(), start + window);
    double sum = 0;
    for (size_t i = start; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    powers.push_back(sum / static_cast<double>(window));
  }
  const double loudest = powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end());
  double sum = 0;
  size_t count = 0;
  for (double p : powers) {
    if (p >= loudest * 0.01) {
      sum += p;
      ++count;
    }
  }
  return 10 * std::log10(std::max(count ? sum / static_cast<double>(count) : 0, 1e-12));
}

namespace {

constexpr double kKnee = 0.6;

// Rounds off the peaks above the knee so they never pass the ceiling; below it nothing changes.
void limit(Wave& wave) {
  const double room = Loudness::kCeiling - kKnee;
  for (float& s : wave.samples()) {
    const double a = std::fabs(s);
    if (a > kKnee)
      s = static_cast<float>(std::copysign(kKnee + room * std::tanh((a - kKnee) / room), s));
  }
}

}  // namespace

double Loudness::normalise(Wave& wave, double level) {
  const double target = kTargetDb - 20 * std::log10(level);
  // Limiting lowers the loudness a little; a second round makes up for it.
  for (int round = 0; round < 2 && wave.peak() > 0; ++round) {
    wave.scale(std::pow(10.0, (target - measure(wave.samples(), Wave::kRate)) / 20));
    limit(wave);
  }
  return measure(wave.samples(), Wave::kRate);
}

}  // namespace assetgen::sound
