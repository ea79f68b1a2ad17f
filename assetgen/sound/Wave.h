#pragma once

#include <cstddef>
#include <vector>

namespace assetgen::sound {

// Mono audio at the rate every generated sound is encoded at.
class Wave {
 public:
  static constexpr int kRate = 44100;

  Wave() = default;
  explicit Wave(double seconds);
  static Wave ofFrames(size_t frames);

  size_t size() const { return samples_.size(); }
  double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
  float& operator[](size_t i) { return samples_[i]; }
  float operator[](size_t i) const { return samples_[i]; }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }

  // Adds `other` from `at` seconds on, scaled by `gain`. The wave grows to hold it, unless `wrap`
  // is set: then the overhang folds onto the start, which is how a loop's tails carry over its
  // seam.
  Wave& mix(const Wave& other, double at = 0, double gain = 1, bool wrap = false);
  Wave& append(const Wave& other, double gap = 0);
  Wave& scale(double gain);
  // Cuts the wave to `seconds`, fading out over the last `fade` seconds.
  Wave& truncate(double seconds, double fade = 0.02);
  double peak() const;

 private:
  std::vector<float> samples_;
};

}  // namespace assetgen::sound
