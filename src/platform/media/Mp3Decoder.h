#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/media/Mp3Handle.h"
#include "platform/media/PcmBuffer.h"

namespace platform::media {

// Decodes whole mp3 streams, refusing bytes that hold no decodable mp3 audio, or more audio than
// their size can carry at the lowest mp3 bitrate (a crafted stream, which could keep the decoder
// busy for long). Failures raise IOError.
class Mp3Decoder {
 public:
  static std::shared_ptr<const PcmBuffer> decode(std::span<const uint8_t> bytes);
  // The rest of `handle`'s stream, whose mp3 is `byteCount` bytes long.
  static std::shared_ptr<const PcmBuffer> decode(Mp3Handle& handle, size_t byteCount);
  // For threads other than the main one, which must not raise (errors are runtime objects):
  // bytes that opened and scanned as mp3 on the main thread (see SoundData), decoded to where
  // they end or break; null when they hold no sound after all.
  static std::shared_ptr<PcmBuffer> decodeQuietly(std::span<const uint8_t> bytes);
  // Raises unless `frames` is a length that `byteCount` bytes of mp3 can carry.
  static void checkLength(size_t frames, size_t byteCount);
};

}  // namespace platform::media
