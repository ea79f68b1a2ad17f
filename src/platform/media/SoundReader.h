#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/media/Mp3Handle.h"
#include "platform/media/SoundData.h"

namespace platform::media {

// One voice's way through a sound's frames: straight from the decoded buffer, or, for a streamed
// sound, decoded from its mp3 into a small buffer of the reader's own. Made and destroyed on the
// main thread, which also decodes the first chunk, so that nothing on the audio thread
// allocates. `read` and `rewind` never decode: once the chunk is used up, `starved` says so and
// `decode` (which the mixer calls outside its lock) brings the next. A stream that breaks plays
// on as silence to the sound's exact length.
class SoundReader {
 public:
  // Frames decoded at a time for a streamed sound.
  static constexpr size_t kChunkFrames = 2048;

  SoundReader(std::shared_ptr<const SoundData> data, size_t startFrame);

  size_t frame() const { return frame_; }
  size_t frames() const { return data_->frames(); }
  int channels() const { return data_->channels(); }
  bool atEnd() const { return frame_ >= data_->frames(); }
  // The next frames (interleaved samples), at most `maxFrames`, moved past; empty at the end
  // and while starved.
  std::span<const int16_t> read(size_t maxFrames);
  // Back to the start frame, for the next repetition.
  void rewind();
  // A streamed sound short of the end whose decoded chunk is used up.
  bool starved() const { return stream_ && !atEnd() && consumed_ == buffered_; }
  // The next chunk of a starved reader (after a rewind, from the start frame). Touches only the
  // stream and its buffer, never what `frame` and `atEnd` read.
  void decode();

 private:
  std::shared_ptr<const SoundData> data_;
  size_t start_;
  size_t frame_;
  std::unique_ptr<Mp3Handle> stream_;
  std::vector<int16_t> buffer_;  // decoded samples of a streamed sound
  size_t buffered_ = 0;
  size_t consumed_ = 0;
  bool seekPending_ = false;
};

}  // namespace platform::media
