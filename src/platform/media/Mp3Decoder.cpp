#include "platform/media/Mp3Decoder.h"

#include <algorithm>
#include <array>

namespace platform::media {

namespace {

// The most frames a stream of `size` bytes can hold: no layer or version codes audio at less
// than 8 kbit/s, and a quarter of a second covers the decoder's delay and the last frame.
size_t maxFramesFor(size_t size) {
  constexpr double kLowestBitrate = 8000;
  double seconds = static_cast<double>(size) * 8 / kLowestBitrate + 0.25;
  return static_cast<size_t>(seconds * PcmBuffer::kRate);
}

// The rest of `handle`'s stream. A damaged stream raises with `raiseErrors`, else it ends there;
// a stream that is no sound gives null and the reason in `failure`.
std::shared_ptr<PcmBuffer> decodeRest(Mp3Handle& handle, size_t byteCount, bool raiseErrors,
                                      const char*& failure) {
  auto pcm = std::make_shared<PcmBuffer>();
  pcm->channels = handle.channels();
  const auto channels = static_cast<size_t>(pcm->channels);
  // Crafted headers can make the decoder produce far more audio than the bytes can carry, at
  // great cost; such a stream is refused as soon as it passes that bound.
  const size_t maxFrames = maxFramesFor(byteCount);
  // The scanned length sizes the buffer once, so no doubled capacity is left behind.
  pcm->samples.reserve(std::min(handle.scanLength(), maxFrames) * channels);
  std::array<int16_t, 8192> chunk;
  while (!handle.ended()) {
    size_t n = handle.read(chunk, raiseErrors);
    pcm->samples.insert(pcm->samples.end(), chunk.begin(), chunk.begin() + n);
    if (pcm->frames() > maxFrames) {
      failure = "more audio than the stream's size can hold";
      return nullptr;
    }
  }
  // A stream without a single frame is not a sound, whatever the decoder thought of it.
  if (pcm->frames() == 0) {
    failure = "no audio frames found";
    return nullptr;
  }
  pcm->samples.resize(pcm->frames() * channels);
  pcm->samples.shrink_to_fit();
  return pcm;
}

}  // namespace

std::shared_ptr<const PcmBuffer> Mp3Decoder::decode(std::span<const uint8_t> bytes) {
  Mp3Handle handle(bytes);
  return decode(handle, bytes.size());
}

std::shared_ptr<const PcmBuffer> Mp3Decoder::decode(Mp3Handle& handle, size_t byteCount) {
  const char* failure = nullptr;
  auto pcm = decodeRest(handle, byteCount, true, failure);
  if (!pcm) Mp3Handle::fail(failure);
  return pcm;
}

std::shared_ptr<PcmBuffer> Mp3Decoder::decodeQuietly(std::span<const uint8_t> bytes) {
  Mp3Handle handle(bytes);
  const char* failure = nullptr;
  return decodeRest(handle, bytes.size(), false, failure);
}

void Mp3Decoder::checkLength(size_t frames, size_t byteCount) {
  if (frames == 0) Mp3Handle::fail("no audio frames found");
  if (frames > maxFramesFor(byteCount)) {
    Mp3Handle::fail("more audio than the stream's size can hold");
  }
}

}  // namespace platform::media
