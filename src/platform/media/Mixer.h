#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/media/GainRamp.h"
#include "platform/media/SoundData.h"
#include "platform/media/SoundReader.h"

namespace platform::media {

// Sums the playing voices into one stereo stream. `mix` runs on the audio thread (or on the main
// thread for the silent sink); everything else is called from the main thread. One mutex guards
// the voices; it is held for one buffer's mix or one field update, but not while a streamed
// voice decodes its next chunk: the mix lets go of it meanwhile, so neither thread waits on the
// decoder for a field update. While it decodes, the voices may be added to (their storage is
// reserved, so none moves) but not taken out: a removal waits for the decoding to end.
// Voices are only created and destroyed on the main thread, so the audio thread never allocates
// or frees.
//
// Levels above 1 and many voices can sum past full scale. The sum is soft-clipped: samples up to
// kKnee pass unchanged, louder ones bend smoothly (tanh) towards 1 and never exceed it, which
// sounds far better than the square edges of a clamp.
class Mixer {
 public:
  static constexpr size_t kMaxVoices = 32;
  static constexpr int kOutputChannels = 2;
  static constexpr float kKnee = 0.75f;

  struct Gain {
    float left = 1;
    float right = 1;
  };
  struct VoiceInfo {
    uint32_t id;
    size_t frame;  // within the sound
    Gain gain;     // the voice's own gain, master not applied
  };

  Mixer();

  // A voice that plays `sound` from `startFrame` to the end `plays` times (at least once), each
  // repetition starting again at `startFrame` with no gap. 0 when every voice is taken. A start
  // at or past the end finishes at once.
  uint32_t add(std::shared_ptr<const SoundData> sound, size_t startFrame, uint32_t plays,
               Gain gain);
  // Forgets the voice; a finish it had not reported yet is dropped too.
  void remove(uint32_t id);
  void setGain(uint32_t id, Gain gain);
  void setMasterGain(Gain gain);
  Gain masterGain() const;
  // The voice's frame within its sound; nothing once it has played to its end or is unknown.
  std::optional<size_t> frameOf(uint32_t id) const;
  // The voices that have played to their end since the last call, in the order they ended;
  // they are removed. Allocates nothing when none has ended.
  std::vector<uint32_t> takeFinished();
  std::vector<VoiceInfo> voices() const;

  // The next `frames` of output, interleaved stereo float, written over `out`.
  void mix(float* out, size_t frames);

  static float softClip(float x);

 private:
  struct Voice {
    uint32_t id;
    SoundReader reader;
    uint32_t playsLeft;
    bool finished = false;
    GainRamp left, right;
  };

  Voice* find(uint32_t id);
  // Up to `frames` of the voice; fewer when its stream is starved first.
  size_t mixVoice(Voice& voice, float* out, size_t frames);
  // Decodes the voice's next chunk with the lock let go.
  void decodeUnlocked(Voice& voice, std::unique_lock<std::mutex>& lock);
  // Before voices are taken out.
  void waitForDecoding(std::unique_lock<std::mutex>& lock);
  template <int Channels>
  static void mixSamples(Voice& voice, std::span<const int16_t> samples, float* out);
  void finish(Voice& voice);

  mutable std::mutex mutex_;
  std::condition_variable decoded_;
  bool decoding_ = false;
  std::vector<Voice> voices_;
  std::vector<uint32_t> finished_;
  GainRamp masterLeft_, masterRight_;
  uint32_t nextId_ = 1;
};

}  // namespace platform::media
