#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundData.h"
#include "platform/media/SoundTransform.h"

namespace platform::media {

// One playback of a Sound. It dispatches "soundComplete" on the main thread once it has played
// to its end (every repetition), and stays alive while it plays even when nobody holds it.
class SoundChannel : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  static constexpr const char* SOUND_COMPLETE = "soundComplete";

  SoundChannel() = default;

  // Milliseconds into the sound; after a stop or the end it stays where playback left off.
  double position() const;
  // Ends playback without "soundComplete"; harmless when it has already ended.
  void stop();
  // A copy: changing it has no effect until it is assigned back.
  runtime::Ref<SoundTransform> soundTransform() const { return transform_->copy(); }
  // Takes the transform's values at once; TypeError 2007 for null.
  void setSoundTransform(const runtime::Ref<SoundTransform>& transform);

 private:
  friend class Sound;
  friend class AudioEngine;

  // False when the mixer has no free voice.
  bool start(std::shared_ptr<const SoundData> sound, size_t startFrame, uint32_t plays,
             const SoundTransform& transform);
  // The mixer reached the end of the last repetition.
  void finish();

  runtime::Ref<SoundTransform> transform_ = runtime::make<SoundTransform>();
  uint32_t voice_ = 0;
  double lengthMs_ = 0;
  double stoppedAt_ = 0;
};

}  // namespace platform::media
