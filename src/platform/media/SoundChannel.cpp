#include "platform/media/SoundChannel.h"

#include "platform/events/Event.h"
#include "platform/media/AudioEngine.h"
#include "runtime/core/Error.h"

namespace platform::media {

double SoundChannel::position() const {
  if (!voice_) return stoppedAt_;
  return AudioEngine::instance().positionMs(voice_).value_or(lengthMs_);
}

void SoundChannel::stop() {
  if (!voice_) return;
  stoppedAt_ = position();
  uint32_t voice = voice_;
  voice_ = 0;
  AudioEngine::instance().stop(voice);  // may release the last reference to this channel
}

void SoundChannel::setSoundTransform(const runtime::Ref<SoundTransform>& transform) {
  if (!transform)
    runtime::raise<runtime::TypeError>("Parameter soundTransform must be non-null.", 2007);
  transform_ = transform->copy();
  if (voice_) AudioEngine::instance().setGain(voice_, transform_->gain());
}

bool SoundChannel::start(std::shared_ptr<const SoundData> sound, size_t startFrame, uint32_t plays,
                         const SoundTransform& transform) {
  transform_ = transform.copy();
  lengthMs_ = sound->lengthMs();
  voice_ =
      AudioEngine::instance().start(*this, std::move(sound), startFrame, plays, transform_->gain());
  return voice_ != 0;
}

void SoundChannel::finish() {
  voice_ = 0;
  stoppedAt_ = lengthMs_;
  dispatchEvent(runtime::make<events::Event>(SOUND_COMPLETE));
}

RUNTIME_DEFINE_CLASS(SoundChannel, "platform.media::SoundChannel",
                     c.base<events::EventDispatcher>()
                         .accessor("position", &SoundChannel::position)
                         .accessor("soundTransform", &SoundChannel::soundTransform,
                                   &SoundChannel::setSoundTransform)
                         .method("stop", &SoundChannel::stop))

}  // namespace platform::media
