#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::media {

// Decoded audio ready for the mixer: interleaved 16-bit frames at PcmBuffer::kRate, with the
// stream's own channel count (1 or 2). A quarter of the size of stereo float, which matters for
// a game that keeps every short sound decoded.
struct PcmBuffer {
  static constexpr int kRate = 44100;
  // 16-bit sample to the mixer's float scale.
  static constexpr float kScale = 1.0f / 32768;

  int channels = 1;
  std::vector<int16_t> samples;

  size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
  double lengthMs() const { return static_cast<double>(frames()) * 1000.0 / kRate; }
  // The sample of `channel` at `frame` as float; a mono buffer gives its one channel for both.
  float at(size_t frame, int channel) const {
    return samples[frame * static_cast<size_t>(channels) +
                   static_cast<size_t>(channel < channels ? channel : 0)] *
           kScale;
  }
};

}  // namespace platform::media
