#pragma once

#include <vector>

#include "platform/media/SoundChannel.h"

namespace platform::media {

// Test hook: what the mixer plays right now, and what the silent sink mixed.
class MixerProbe {
 public:
  struct Voice {
    SoundChannel* channel;
    double position;  // ms into the sound
    float left;       // the gains heard: the channel's times the master's
    float right;
  };

  static std::vector<Voice> playing();
  // Keeps every frame the silent sink mixes from now on (interleaved stereo at
  // PcmBuffer::kRate) until `stopRecording`, which returns them.
  static void startRecording();
  static std::vector<float> stopRecording();
};

}  // namespace platform::media
