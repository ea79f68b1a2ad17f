#pragma once

#include <cstddef>
#include <vector>

namespace platform::media {

// Decoded audio ready for the mixer: interleaved stereo float frames at PcmBuffer::kRate.
struct PcmBuffer {
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  std::vector<float> samples;

  size_t frames() const { return samples.size() / kChannels; }
  double lengthMs() const { return static_cast<double>(frames()) * 1000.0 / kRate; }
};

}  // namespace platform::media
