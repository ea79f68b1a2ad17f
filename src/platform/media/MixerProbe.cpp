/*
 * Reports the engine's unfinished voices with the master gain applied, and starts and stops its
 * recording. Gains are ramp targets, so a glide in progress shows its end value.
 */
#include "platform/media/MixerProbe.h"

#include "platform/media/AudioEngine.h"

namespace platform::media {

std::vector<MixerProbe::Voice> MixerProbe::playing() {
  AudioEngine& engine = AudioEngine::instance();
  Mixer::Gain master = engine.masterGain();
  std::vector<Voice> result;
  for (const AudioEngine::Playing& p : engine.playing()) {
    result.push_back({p.channel, static_cast<double>(p.voice.frame) * 1000 / PcmBuffer::kRate,
                      p.voice.gain.left * master.left, p.voice.gain.right * master.right});
  }
  return result;
}

void MixerProbe::startRecording() {
  AudioEngine::instance().setRecording(true);
}

std::vector<float> MixerProbe::stopRecording() {
  AudioEngine& engine = AudioEngine::instance();
  // Taking the samples first mixes up to the clock's present time, so the latest stretch is
  // included.
  std::vector<float> frames = engine.takeRecording();
  engine.setRecording(false);
  return frames;
}

}  // namespace platform::media
