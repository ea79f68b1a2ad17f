/*
 * Drives playback by sound name, with one record per name in a static dictionary. Requests find
 * the record, start or change its channel through the current sound source, and then report to the
 * listener. A new channel or a volume change gets its transform from mutedTransform, which makes
 * the mute apply to it. The playing flag of a one-shot is cleared by a timer as long as the sound,
 * that of a loop by a stop call.
 */
#include "tools/utils/SoundManager.h"

#include <unordered_set>

#include "platform/app/Timeouts.h"
#include "runtime/core/Array.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"

namespace tools::utils {

using platform::media::Sound;
using platform::media::SoundChannel;
using platform::media::SoundTransform;
using runtime::Ref;

// Everything the manager remembers sits in one struct, so that reset can replace it in a single
// assignment.
struct SoundManager::State {
  Ref<runtime::Dictionary> allSounds = runtime::make<runtime::Dictionary>();
  SoundLookup assets;
  bool mute = false;
  bool allowInstatiation = true;
  std::unordered_set<std::string> warned;  // names already reported missing
  Listener listener;
};

SoundManager::State& SoundManager::state() {
  static State s;
  return s;
}

SoundManager::SoundManager() {
  if (!state().allowInstatiation) runtime::raise("Error: Instantiation failed");
  state().allowInstatiation = false;
}

void SoundManager::init(const Ref<engine::assets::AssetManager>& assets) {
  // Without a manager an empty lookup is installed; lookup then answers null for every name and
  // requests leave their channel null.
  if (!assets) return init(SoundLookup());
  init([assets](const std::string& name) { return assets->getSound(name); });
}

void SoundManager::init(SoundLookup assets) {
  state().assets = std::move(assets);
}

SoundRecord* SoundManager::record(std::string_view sound_name) {
  return state().allSounds->getProperty(sound_name).as<SoundRecord>();
}

void SoundManager::listen(Listener listener) {
  state().listener = std::move(listener);
}

// The listener runs inside the request. The names in `heard` are views into the caller's strings,
// so a listener that keeps them has to copy them.
void SoundManager::tell(const Heard& heard) {
  if (state().listener) state().listener(heard);
}

// Makes a new transform per call, so changing one channel's volume does not touch another's.
Ref<SoundTransform> SoundManager::mutedTransform(double volume) {
  return runtime::make<SoundTransform>(state().mute ? 0 : volume);
}

Ref<Sound> SoundManager::lookup(const std::string& sound_name) {
  return state().assets ? state().assets(sound_name) : nullptr;
}

void SoundManager::playSound(std::string_view sound_name, double level, double delay,
                             bool playOneAtTime) {
  if (delay > 0) {
    // The name is copied into the closure because the view may be gone when the delay ends. The
    // second call passes a delay of 0 and so plays at once.
    Time::delay(runtime::fn([name = std::string(sound_name), level, playOneAtTime] {
                  playSound(name, level, 0, playOneAtTime);
                }),
                delay);
    return;
  }
  Ref<SoundRecord> rec(record(sound_name));
  if (!rec) rec = runtime::make<SoundRecord>(std::string(sound_name), "sound");
  if (!playOneAtTime) {
    // The earlier channel keeps sounding: repeated one-shots overlap.
    if (rec->interval) platform::app::clearInterval(rec->interval);
    // Clearing the flag forces a start below. The old timer had to be cancelled first, or it would
    // mark the new sound as finished when the earlier one ends.
    rec->playing = false;
  }
  // With playOneAtTime a name still marked as playing is left as it is: no new channel, no change
  // of level and no report.
  if (!rec->playing) {
    playNow(*rec, level);
    tell({.what = "play", .name = sound_name, .volume = level, .channel = rec->chanel.get()});
  }
  state().allSounds->setProperty(sound_name, runtime::Value(rec));
  if (!rec->chanel) warnMissing(sound_name);
}

// A damaged or partial installation must not stop a scene: the sound is left out, and said once.
void SoundManager::warnMissing(std::string_view sound_name) {
  const std::string name(sound_name);
  // insert reports false for a name already in the set, which keeps a sound repeated in a scene
  // from flooding the error output.
  if (!state().warned.insert(name).second) return;
  runtime::warnLine("WARNING: sound '" + name + "' not found, suported only mp3 files");
}

void SoundManager::playNow(SoundRecord& rec, double level) {
  rec.playing = true;
  rec.sound = lookup(rec.name);
  rec.defVolume = level;
  if (!rec.sound) {
    rec.chanel = nullptr;
    return;
  }
  rec.chanel = rec.sound->play(0, 0, mutedTransform(level));
  // The timer's closure owns a reference, so the record stays valid until the timer fires even if
  // the dictionary has let go of it.
  Ref<SoundRecord> self(&rec);
  rec.interval = platform::app::setTimeout(runtime::fn([self] { self->playing = false; }),
                                           rec.sound->length());
}

Ref<SoundChannel> SoundManager::loopChannel(const std::string& sound_name, double level) {
  Ref<Sound> sound = lookup(sound_name);
  if (!sound) warnMissing(sound_name);
  return sound ? sound->play(0, kEndlessLoops, mutedTransform(level)) : nullptr;
}

void SoundManager::startLoop(std::string_view sound_name, double level, const std::string& group) {
  if (SoundRecord* rec = record(sound_name)) {
    // The flag is shared with one-shots, so a one-shot of this name that is still sounding also
    // blocks the loop.
    if (rec->playing) return;
    // The record keeps its group and its first level; `level` only sets the new channel.
    rec->playing = true;
    rec->chanel = loopChannel(rec->name, level);
    tell({.what = "loop",
          .name = sound_name,
          .volume = level,
          .group = rec->group,
          .channel = rec->chanel.get()});
    return;
  }
  auto rec = runtime::make<SoundRecord>(std::string(sound_name), group);
  rec->playing = true;
  rec->defVolume = level;
  rec->chanel = loopChannel(rec->name, level);
  state().allSounds->setProperty(sound_name, runtime::Value(rec));
  tell({.what = "loop",
        .name = sound_name,
        .volume = level,
        .group = group,
        .channel = rec->chanel.get()});
}

void SoundManager::stopLoop(std::string_view sound_name) {
  SoundRecord* rec = record(sound_name);
  if (!rec || !rec->playing) return;
  rec->playing = false;
  if (rec->chanel) rec->chanel->stop();
  tell({"stop", sound_name});
}

// One-shot records carry the group "sound", so a call with the default group also stops the
// one-shots still marked as playing. The channel is dropped here, and a later fade of that name
// returns early; stopLoop keeps it.
void SoundManager::stopAllLoops(const std::string& group) {
  for (const auto& [name, value] : state().allSounds->entries()) {
    auto* rec = value.as<SoundRecord>();
    if (rec->group != group || !rec->playing) continue;
    rec->playing = false;
    if (rec->chanel) rec->chanel->stop();
    rec->chanel = nullptr;
    tell({"stop", rec->name});
  }
}

void SoundManager::fadeVolume(std::string_view sound_name, double volumeFrom, double volumeTo,
                              double time) {
  SoundRecord* rec = record(sound_name);
  if (!rec || !rec->chanel) return;
  // The previous fade is ended before its transform is replaced, otherwise two tweens would assign
  // to the same channel in turn.
  if (rec->transform) tween::BasicTween::killTweensOf(rec->transform);
  rec->transform = mutedTransform(volumeFrom);
  // The goal is stored even while muted, so that lifting the mute gives the channel the level the
  // fade was heading for.
  rec->defVolume = volumeTo;
  rec->chanel->setSoundTransform(rec->transform);
  auto onUpdate = runtime::fn(
      [](Ref<SoundChannel> chanel, Ref<SoundTransform> sndTr) { updateTransform(chanel, sndTr); });
  const double target = state().mute ? 0 : volumeTo;
  // The tween changes a plain transform object and the update callback assigns it to the channel
  // at each step. A fade from 0 to 1 over 2 seconds has, with a linear ease, assigned 0.5 after
  // one second; while muted both ends are 0.
  tween::BasicTween::to(
      rec->transform, time,
      runtime::vars({{"volume", target},
                     {"onUpdate", onUpdate},
                     {"onUpdateParams", runtime::make<runtime::Array>(std::vector<runtime::Value>{
                                            rec->chanel, rec->transform})}}));
  tell({.what = "fade",
        .name = sound_name,
        .volume = target,
        .from = volumeFrom,
        .seconds = time,
        .channel = rec->chanel.get()});
}

void SoundManager::setVolume(std::string_view sound_name, double volume) {
  SoundRecord* rec = record(sound_name);
  if (!rec || !rec->playing) return;
  rec->defVolume = volume;
  if (rec->chanel) rec->chanel->setSoundTransform(mutedTransform(volume));
  tell({.what = "volume", .name = sound_name, .volume = volume, .channel = rec->chanel.get()});
}

void SoundManager::updateTransform(const Ref<SoundChannel>& chanel,
                                   const Ref<SoundTransform>& sndTr) {
  chanel->setSoundTransform(sndTr);
}

void SoundManager::reset() {
  // Timers and channels are dealt with while the records are still reachable; afterwards the new
  // State has no trace of them.
  for (const auto& [name, value] : state().allSounds->entries()) {
    auto* rec = value.as<SoundRecord>();
    if (rec->interval) platform::app::clearInterval(rec->interval);
    if (rec->chanel) rec->chanel->stop();
  }
  state() = State{};
}

bool SoundManager::mute() {
  return state().mute;
}

void SoundManager::setMute(bool value) {
  // The flag has to change before the loop, since mutedTransform reads it. Stored levels are left
  // alone: a sound at 0.6 goes to 0 on mute and back to 0.6 afterwards.
  state().mute = value;
  for (const auto& [name, v] : state().allSounds->entries()) {
    auto* rec = v.as<SoundRecord>();
    if (rec->chanel) rec->chanel->setSoundTransform(mutedTransform(rec->defVolume));
  }
  tell({"mute", {}, value ? 1.0 : 0.0});
}

RUNTIME_DEFINE_CLASS(SoundManager, "tools.utils::SoundManager", c.base<runtime::Object>())

}  // namespace tools::utils
