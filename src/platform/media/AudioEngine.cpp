#include "platform/media/AudioEngine.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/media/SoundChannel.h"
#include "runtime/core/ScratchVector.h"

namespace platform::media {

using app::Application;
using app::Clock;

namespace {

constexpr size_t kSinkChunk = 4096;

int64_t clockFrame() {
  return static_cast<int64_t>(
      std::floor((Clock::now() + Clock::kTolerance) * PcmBuffer::kRate / 1000));
}

void SDLCALL fillDevice(void* mixer, Uint8* stream, int len) {
  static_cast<Mixer*>(mixer)->mix(
      reinterpret_cast<float*>(stream),
      static_cast<size_t>(len) / (sizeof(float) * Mixer::kOutputChannels));
}

// Sound drivers (ALSA above all) print their own error lines when there is no sound card; the
// silent sink is the answer to that, so the probe keeps the error output closed meanwhile.
class QuietErrorOutput {
 public:
  QuietErrorOutput() : saved_(dup(STDERR_FILENO)) {
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || null < 0) {
      if (null >= 0) close(null);
      return;
    }
    std::fflush(stderr);
    dup2(null, STDERR_FILENO);
    close(null);
    quiet_ = true;
  }
  ~QuietErrorOutput() {
    if (quiet_) dup2(saved_, STDERR_FILENO);
    if (saved_ >= 0) close(saved_);
  }
  QuietErrorOutput(const QuietErrorOutput&) = delete;
  QuietErrorOutput& operator=(const QuietErrorOutput&) = delete;

 private:
  int saved_;
  bool quiet_ = false;
};

}  // namespace

AudioEngine& AudioEngine::instance() {
  // Never destroyed: the audio thread may still run while the process exits.
  static AudioEngine* engine = new AudioEngine();
  return *engine;
}

AudioEngine::AudioEngine() : scratch_(kSinkChunk * Mixer::kOutputChannels) {
  finished_.reserve(Mixer::kMaxVoices);
  Application::instance().addPhaseHook(app::Phase::Loads, [this] { onLoads(); });
}

uint32_t AudioEngine::start(SoundChannel& channel, std::shared_ptr<const SoundData> sound,
                            size_t startFrame, uint32_t plays, Mixer::Gain gain) {
  useOutput();
  catchUp();  // the new voice starts now, not at the sink's last turn
  size_t frames = sound->frames() - std::min(startFrame, sound->frames());
  double endsAt = Clock::now() + static_cast<double>(plays) * static_cast<double>(frames) * 1000 /
                                     PcmBuffer::kRate;
  uint32_t voice = mixer_.add(std::move(sound), startFrame, plays, gain);
  if (voice) channels_.emplace(voice, Entry{runtime::Ref<SoundChannel>(&channel), endsAt});
  return voice;
}

void AudioEngine::stop(uint32_t voice) {
  catchUp();
  mixer_.remove(voice);
  ended_.erase(voice);
  channels_.erase(voice);
}

void AudioEngine::setGain(uint32_t voice, Mixer::Gain gain) {
  catchUp();
  mixer_.setGain(voice, gain);
}

void AudioEngine::setMasterGain(Mixer::Gain gain) {
  catchUp();
  mixer_.setMasterGain(gain);
}

void AudioEngine::stopAll() {
  std::vector<runtime::Ref<SoundChannel>> all;
  for (auto& [voice, entry] : channels_) all.push_back(entry.channel);
  for (auto& channel : all) channel->stop();
}

std::optional<double> AudioEngine::positionMs(uint32_t voice) {
  catchUp();
  std::optional<size_t> frame = mixer_.frameOf(voice);
  if (!frame) return std::nullopt;
  return static_cast<double>(*frame) * 1000 / PcmBuffer::kRate;
}

void AudioEngine::post(std::function<void()> report) {
  reports_.push_back(std::move(report));
}

std::vector<AudioEngine::Playing> AudioEngine::playing() {
  catchUp();
  std::vector<Playing> result;
  for (const Mixer::VoiceInfo& v : mixer_.voices()) {
    auto it = channels_.find(v.id);
    if (it != channels_.end()) result.push_back({it->second.channel.get(), v});
  }
  return result;
}

void AudioEngine::setRecording(bool on) {
  useOutput();
  catchUp();
  recording_ = on;
}

std::vector<float> AudioEngine::takeRecording() {
  catchUp();
  return std::exchange(recorded_, {});
}

void AudioEngine::onLoads() {
  useOutput();
  catchUp();
  reportEnds();
  for (auto& report : std::exchange(reports_, {})) Application::guard(report);
}

void AudioEngine::reportEnds() {
  finished_.clear();
  mixer_.takeFinished(finished_);
  for (uint32_t voice : finished_) ended_.insert(voice);
  // The sink goes by the clock: whole frames may end a fraction of a frame before the exact end
  // time, which is the time a sound's end is due. The device goes by what it has played.
  bool byClock = sinkFrame_ >= 0;
  double now = Clock::now() + Clock::kTolerance;
  runtime::ScratchVector<std::pair<double, uint32_t>> due;
  for (const auto& [voice, entry] : channels_) {
    if (byClock ? entry.endsAt <= now : ended_.contains(voice))
      due->emplace_back(entry.endsAt, voice);
  }
  std::sort(due->begin(), due->end());
  runtime::ScratchVector<runtime::Ref<SoundChannel>> ending;
  for (const auto& [endsAt, voice] : *due) {
    mixer_.remove(voice);
    ended_.erase(voice);
    auto it = channels_.find(voice);
    ending->push_back(std::move(it->second.channel));
    channels_.erase(it);
  }
  for (auto& channel : *ending) Application::guard([&] { channel->finish(); });
}

void AudioEngine::useOutput() {
  if (!Clock::isVirtual() && (device_ || (!deviceFailed_ && openDevice()))) {
    sinkFrame_ = -1;
    return;
  }
  closeDevice();
  if (sinkFrame_ < 0) sinkFrame_ = clockFrame();
}

bool AudioEngine::openDevice() {
  QuietErrorOutput quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    deviceFailed_ = true;
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = PcmBuffer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kOutputChannels;
  want.samples = 1024;
  want.callback = fillDevice;
  want.userdata = &mixer_;
  // SDL converts to whatever the device wants, so the mixer always sees its own format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!device_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceFailed_ = true;
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioEngine::closeDevice() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave the mixer
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

void AudioEngine::catchUp() {
  if (sinkFrame_ < 0) return;
  int64_t target = clockFrame();
  if (target <= sinkFrame_) return;
  while (sinkFrame_ < target) {
    size_t n = static_cast<size_t>(std::min<int64_t>(target - sinkFrame_, kSinkChunk));
    mixer_.mix(scratch_.data(), n);
    if (recording_) recorded_.insert(recorded_.end(), scratch_.begin(), scratch_.begin() + n * 2);
    sinkFrame_ += static_cast<int64_t>(n);
  }
}

}  // namespace platform::media
