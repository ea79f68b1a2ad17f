#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundData.h"
#include "platform/media/SoundTransform.h"
#include "runtime/formats/ByteArray.h"

namespace platform::media {

// An mp3 sound, whose exact `length` is known once it has loaded, before it first plays. Loading
// only reads the stream's frame headers, so a game can load many sounds at once quickly: a sound
// plays straight from its mp3 until it has been decoded whole. A short one is decoded off the
// main thread when it first plays, and its later plays use the decoded frames; long ones (the
// music loops) always stream (see SoundData).
class Sound : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  Sound() = default;

  // Milliseconds of audio; 0 until data has loaded.
  double length() const { return data_ ? data_->lengthMs() : 0; }
  uint32_t bytesLoaded() const { return bytes_; }
  uint32_t bytesTotal() const { return bytes_; }

  // Loads `bytesLength` bytes of mp3 from the array's position, which moves past them.
  // TypeError 2007 for null bytes, EOFError 2030 when fewer bytes are left, IOError when they do
  // not decode (the sound keeps what it held before).
  void loadCompressedDataFromByteArray(const runtime::Ref<runtime::ByteArray>& bytes,
                                       uint32_t bytesLength);
  // Reads and loads the mp3 file at `path`. "complete", or "ioError" for a file that cannot be
  // read or decoded, follows at the next Loads phase, never inside this call.
  void load(const std::string& path);

  // Plays from `startTime` ms into the sound, `loops` times in all (0 and 1 play once), at a
  // copy of `transform` (null: full volume, centred). Every repetition starts again at
  // `startTime`. Null when the sound holds no audio or every channel is busy.
  runtime::Ref<SoundChannel> play(double startTime = 0, int loops = 0,
                                  const runtime::Ref<SoundTransform>& transform = nullptr);

 private:
  void setData(std::shared_ptr<const SoundData> data, uint32_t bytes);
  // Decodes a short streamed sound whole in the background, once for its data.
  void decodeForLaterPlays();

  std::shared_ptr<const SoundData> data_;
  bool decoding_ = false;
  uint32_t bytes_ = 0;
};

}  // namespace platform::media
