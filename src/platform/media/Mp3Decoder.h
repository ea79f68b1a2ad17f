#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/media/PcmBuffer.h"

namespace platform::media {

// Decodes whole mp3 streams with libmpg123. The assets are short, so a sound is decoded once at
// load and its exact length is known before it first plays; gapless decoding drops the encoder's
// delay and padding, so loops join without a gap.
class Mp3Decoder {
 public:
  // Interleaved stereo float at PcmBuffer::kRate (mono is doubled, other rates resampled).
  // Raises IOError when the bytes hold no decodable mp3 audio, or more audio than their size can
  // carry at the lowest mp3 bitrate (a crafted stream, which could keep the decoder busy for long).
  static std::shared_ptr<const PcmBuffer> decode(std::span<const uint8_t> bytes);
};

}  // namespace platform::media
