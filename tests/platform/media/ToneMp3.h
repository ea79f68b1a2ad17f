#pragma once

#include <cstdint>
#include <vector>

namespace platform::media {

// Test sounds: sine tones encoded to mp3 with libmp3lame, with the encoder's gapless tag, so a
// decoder gives back exactly the number of samples that went in.
class ToneMp3 {
 public:
  static std::vector<uint8_t> encode(double frequency, double ms, double amplitude = 0.25,
                                     int rate = 44100);
  // The tone's sample at `frame` of a stream at `rate`, as it went into the encoder.
  static double sample(double frequency, double amplitude, int frame, int rate = 44100);
};

}  // namespace platform::media
