#include "platform/media/SoundMixer.h"

#include "platform/media/AudioEngine.h"
#include "platform/media/AudioPlaybackMode.h"
#include "runtime/core/Error.h"

namespace platform::media {

using runtime::Ref;
using runtime::Value;

namespace {

struct MixerState {
  Ref<SoundTransform> transform = runtime::make<SoundTransform>();
  std::string playbackMode = AudioPlaybackMode::MEDIA;
};

MixerState& state() {
  static MixerState s;
  return s;
}

}  // namespace

Ref<SoundTransform> SoundMixer::soundTransform() {
  return state().transform->copy();
}

void SoundMixer::setSoundTransform(const Ref<SoundTransform>& transform) {
  if (!transform)
    runtime::raise<runtime::TypeError>("Parameter soundTransform must be non-null.", 2007);
  state().transform = transform->copy();
  AudioEngine::instance().setMasterGain(state().transform->gain());
}

void SoundMixer::stopAll() {
  AudioEngine::instance().stopAll();
}

std::string SoundMixer::audioPlaybackMode() {
  return state().playbackMode;
}

void SoundMixer::setAudioPlaybackMode(const std::string& mode) {
  if (mode != AudioPlaybackMode::MEDIA && mode != AudioPlaybackMode::VOICE &&
      mode != AudioPlaybackMode::AMBIENT) {
    runtime::raise<runtime::ArgumentError>(
        "Parameter audioPlaybackMode must be one of the accepted values.", 2008);
  }
  state().playbackMode = mode;
}

RUNTIME_DEFINE_CLASS(
    SoundMixer, "platform.media::SoundMixer",
    c.base<runtime::Object>()
        .staticProperty(
            "soundTransform", [] { return runtime::toValue(SoundMixer::soundTransform()); },
            [](const Value& v) {
              SoundMixer::setSoundTransform(runtime::fromValue<Ref<SoundTransform>>(v));
            })
        .staticProperty(
            "audioPlaybackMode", [] { return Value(SoundMixer::audioPlaybackMode()); },
            [](const Value& v) {
              SoundMixer::setAudioPlaybackMode(runtime::fromValue<std::string>(v));
            })
        .staticMethod("stopAll", runtime::fn([] { SoundMixer::stopAll(); })))

}  // namespace platform::media
