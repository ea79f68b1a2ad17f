#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/media/Mixer.h"
#include "platform/media/SoundData.h"
#include "runtime/core/Object.h"
#include "runtime/core/RecyclingContainers.h"

namespace platform::media {

class SoundChannel;

// Connects the mixer to an output and to the main loop. Under the real clock the mixer feeds an
// SDL audio device; under the virtual clock (tests, fixed-step headless runs), or when no device
// opens, a silent sink pulls the mixer on the main thread by the clock's time, so sounds end at
// the same virtual time as they would in play. Ends of playback and load results are reported
// in the application's Loads phase, on the main thread. With the sink a sound's end is reported
// in the first Loads phase at or after its exact end time: the frame in which a timer of the
// sound's length, started with it, fires.
class AudioEngine {
 public:
  static AudioEngine& instance();

  // Starts a voice for `channel`, which is kept alive until the voice ends or stops; 0 when
  // every voice is taken.
  uint32_t start(SoundChannel& channel, std::shared_ptr<const SoundData> sound, size_t startFrame,
                 uint32_t plays, Mixer::Gain gain);
  void stop(uint32_t voice);
  void setGain(uint32_t voice, Mixer::Gain gain);
  void setMasterGain(Mixer::Gain gain);
  // Stops every playing channel; none reports an end.
  void stopAll();
  // Milliseconds into the sound; nothing once the voice has played to its end.
  std::optional<double> positionMs(uint32_t voice);
  // Runs `report` at the next Loads phase.
  void post(std::function<void()> report);

  // For the test probe: the voices with their channels, and the sink's output while recording.
  struct Playing {
    SoundChannel* channel;
    Mixer::VoiceInfo voice;
  };
  std::vector<Playing> playing();
  Mixer::Gain masterGain() const { return mixer_.masterGain(); }
  void setRecording(bool on);
  std::vector<float> takeRecording();

 private:
  AudioEngine();
  struct Entry {
    runtime::Ref<SoundChannel> channel;
    double endsAt;  // clock time of the natural end
  };

  void onLoads();
  void reportEnds();
  void useOutput();
  bool openDevice();
  void closeDevice();
  // Sink only: mixes everything up to the clock's current time.
  void catchUp();

  Mixer mixer_;
  uint32_t device_ = 0;
  bool deviceFailed_ = false;
  int64_t sinkFrame_ = -1;  // the frame the sink has mixed up to; -1 while the device plays
  std::vector<float> scratch_;
  bool recording_ = false;
  std::vector<float> recorded_;
  // Voices start and end all the time: their entries' storage is recycled.
  runtime::RecyclingMap<uint32_t, Entry> channels_;
  // Played to their end by the device, not reported yet.
  runtime::RecyclingSet<uint32_t> ended_;
  std::vector<uint32_t> finished_;  // the mixer's report of ends, reused
  std::vector<std::function<void()>> reports_;
};

}  // namespace platform::media
