#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/media/PcmBuffer.h"

namespace platform::media {

// A loaded sound's audio with its exact length. Short sounds are decoded whole; long ones (the
// music loops) keep their mp3 and are decoded as they play, a few kilobytes at a time.
class SoundData {
 public:
  // Sounds of at least this many frames are streamed.
  static constexpr size_t kStreamFrames = 10 * PcmBuffer::kRate;

  // Raises IOError for bytes that are no mp3 audio (see Mp3Decoder).
  static std::shared_ptr<const SoundData> fromMp3(std::vector<uint8_t> bytes,
                                                  size_t streamFrames = kStreamFrames);
  static std::shared_ptr<const SoundData> fromPcm(PcmBuffer pcm);

  size_t frames() const { return frames_; }
  int channels() const { return channels_; }
  double lengthMs() const { return static_cast<double>(frames_) * 1000.0 / PcmBuffer::kRate; }
  // The decoded frames; null for a streamed sound.
  const PcmBuffer* pcm() const { return pcm_.get(); }
  // The mp3 of a streamed sound.
  std::span<const uint8_t> mp3() const { return mp3_; }

 private:
  std::shared_ptr<const PcmBuffer> pcm_;
  std::vector<uint8_t> mp3_;
  size_t frames_ = 0;
  int channels_ = 1;
};

}  // namespace platform::media
