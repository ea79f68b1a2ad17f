#pragma once

#include <cstdint>
#include <vector>

#include "sound/Wave.h"

namespace assetgen::sound {

// Encodes a wave as a mono mp3 whose first frame is the encoder's info tag. The tag records the
// encoder delay and the padding, so a gapless decoder returns exactly the samples put in and a loop
// joins without a gap.
class Mp3Encoder {
 public:
  static std::vector<uint8_t> encode(const Wave& wave, int kbps = 96);
};

}  // namespace assetgen::sound
