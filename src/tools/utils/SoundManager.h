#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/AssetManager.h"
#include "runtime/core/Dictionary.h"
#include "tools/utils/SoundRecord.h"

namespace tools::utils {

// Plays the sounds of an asset source by name: one-shots (optionally deferred, optionally not
// restarted while sounding), endless loops in named groups, volume changes, fades and a global
// mute. All state is static and lives for the run.
class SoundManager : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr int kEndlessLoops = 2147483647;

  // The sound stored under a name, or null.
  using SoundLookup = std::function<runtime::Ref<platform::media::Sound>(const std::string&)>;

  // A request that took effect: "play" (a one-shot sounds), "loop" (started, in `group`), "stop"
  // (a loop), "fade" (from `from` to `volume` over `seconds`), "volume" or "mute" (`volume` 1
  // for on, 0 for off, no name). `volume` is the level asked for, but a fade's is the level it
  // goes to (0 while muted). `channel` is the one it sounds on or changes: null when nothing
  // sounds (a missing sound, no free voice) and for a stop or the mute.
  struct Heard {
    const char* what;
    std::string_view name;
    double volume = 1;
    std::string_view group = {};
    double from = 0;
    double seconds = 0;
    const platform::media::SoundChannel* channel = nullptr;
  };
  using Listener = std::function<void(const Heard&)>;

  // Succeeds once; later constructions fail with "Error: Instantiation failed".
  SoundManager();

  // The asset manager whose sounds are played; every call replaces the earlier source.
  static void init(const runtime::Ref<engine::assets::AssetManager>& assets);
  // Any other source of sounds by name (tests, tools).
  static void init(SoundLookup assets);

  // When nothing plays, warns "WARNING: sound '<name>' not found, suported only mp3 files" on the
  // error output, once per name (loops too), and goes on.
  static void playSound(std::string_view sound_name, double level = 1, double delay = 0,
                        bool playOneAtTime = false);
  static void startLoop(std::string_view sound_name, double level = 1,
                        const std::string& group = "sound");
  static void stopLoop(std::string_view sound_name);
  static void stopAllLoops(const std::string& group = "sound");
  static void fadeVolume(std::string_view sound_name, double volumeFrom = 0, double volumeTo = 1,
                         double time = 1);
  static void setVolume(std::string_view sound_name, double volume = 1);
  // The per-step callback of a fade: channels take a transform's values only when assigned.
  static void updateTransform(const runtime::Ref<platform::media::SoundChannel>& chanel,
                              const runtime::Ref<platform::media::SoundTransform>& sndTr);

  // Back to the state of a fresh process: every sound stopped, every record and source gone.
  // For a program that runs one application after another.
  static void reset();

  static bool mute();
  static void setMute(bool value);

  // The record of a name, or null.
  static SoundRecord* record(std::string_view sound_name);

  // A test aid: `listener` hears each request that takes effect from now on; null, the default,
  // hears nothing.
  static void listen(Listener listener);

 private:
  struct State;
  static State& state();
  static runtime::Ref<platform::media::SoundTransform> mutedTransform(double volume);
  static runtime::Ref<platform::media::Sound> lookup(const std::string& sound_name);
  static void warnMissing(std::string_view sound_name);
  static void tell(const Heard& heard);
  static void playNow(SoundRecord& record, double level);
  static runtime::Ref<platform::media::SoundChannel> loopChannel(const std::string& sound_name,
                                                                 double level);
};

}  // namespace tools::utils
