#include "platform/media/SoundReader.h"

#include <algorithm>
#include <utility>

namespace platform::media {

SoundReader::SoundReader(std::shared_ptr<const SoundData> data, size_t startFrame)
    : data_(std::move(data)), start_(startFrame), frame_(std::min(startFrame, data_->frames())) {
  if (data_->pcm() || atEnd()) return;
  stream_ = std::make_unique<Mp3Handle>(data_->mp3());
  buffer_.resize(kChunkFrames * static_cast<size_t>(channels()));
  rewind();
  decode();
}

std::span<const int16_t> SoundReader::read(size_t maxFrames) {
  const auto channels = static_cast<size_t>(this->channels());
  size_t n = std::min(maxFrames, frames() - std::min(frame_, frames()));
  const int16_t* from;
  if (const PcmBuffer* pcm = data_->pcm()) {
    from = pcm->samples.data() + frame_ * channels;
  } else {
    n = std::min(n, (buffered_ - consumed_) / channels);
    from = buffer_.data() + consumed_;
    consumed_ += n * channels;
  }
  frame_ += n;
  return {from, n * channels};
}

void SoundReader::rewind() {
  frame_ = std::min(start_, frames());
  if (!stream_) return;
  // The seek goes with the decoding, outside the mixer's lock.
  seekPending_ = true;
  buffered_ = consumed_ = 0;
}

void SoundReader::decode() {
  if (std::exchange(seekPending_, false)) stream_->seek(std::min(start_, frames()));
  consumed_ = 0;
  buffered_ = stream_->ended() ? 0 : stream_->read(buffer_, false);
  buffered_ -= buffered_ % static_cast<size_t>(channels());
  if (buffered_ > 0) return;
  // Ended early or broke: silence to the end.
  std::fill(buffer_.begin(), buffer_.end(), int16_t{0});
  buffered_ = buffer_.size();
}

}  // namespace platform::media
