/*
 * Stores and edits mono samples: times given in seconds are rounded to whole frames, and the
 * editing calls change the wave in place and return it for chaining.
 */
#include "sound/Wave.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {

namespace {

// Negative times count as 0; 0.02 s gives 882 frames.
size_t framesOf(double seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * Wave::kRate));
}

}  // namespace

Wave::Wave(double seconds) : samples_(framesOf(seconds), 0.0f) {}

Wave Wave::ofFrames(size_t frames) {
  Wave wave;
  wave.samples_.assign(frames, 0.0f);
  return wave;
}

Wave& Wave::mix(const Wave& other, double at, double gain, bool wrap) {
  const size_t start = framesOf(at);
  // The modulo below would divide by zero on an empty wave.
  if (wrap && samples_.empty()) return *this;
  if (!wrap && start + other.size() > samples_.size()) samples_.resize(start + other.size(), 0.0f);
  const auto g = static_cast<float>(gain);
  for (size_t i = 0; i < other.size(); ++i) {
    // Without `wrap` the resize above keeps the index in range, so the modulo changes nothing.
    samples_[(start + i) % samples_.size()] += other[i] * g;
  }
  return *this;
}

Wave& Wave::append(const Wave& other, double gap) {
  return mix(other, seconds() + gap);
}

Wave& Wave::scale(double gain) {
  for (float& s : samples_) s = static_cast<float>(s * gain);
  return *this;
}

Wave& Wave::truncate(double seconds, double fade) {
  samples_.resize(std::min(samples_.size(), framesOf(seconds)));
  const size_t n = std::min(samples_.size(), framesOf(fade));
  for (size_t i = 0; i < n; ++i) {
    // Counts back from the end: the last sample becomes 0, and with n = 882 the first faded one
    // keeps 881/882.
    samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
  }
  return *this;
}

double Wave::peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

}  // namespace assetgen::sound
