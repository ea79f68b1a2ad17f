#pragma once

#include <string>
#include <unordered_map>

#include "platform/media/SoundChannel.h"
#include "runtime/core/Object.h"

namespace clinic::patient {

// The patient's named body sounds, each an endless loop started once and stopped by name.
class BodySounds : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr const char* HEART_SOUND = "click";
  static constexpr const char* STOMACK_SOUND = "stomachGrowling";
  static constexpr const char* HARD_BREATHING = "breathOut";
  static constexpr const char* BACTERIES = "bacteries_sound";
  static constexpr const char* SEAWATER = "seawatersound";

  struct Entry {
    std::string name;
    bool playing = false;
    // None when the assets have no sound of that name.
    runtime::Ref<platform::media::SoundChannel> chanel;
  };

  void startSoundLoop(const std::string&, double = 1) {}
  // `level` is not used: the loop plays at the sound's own volume.
  void startSound(const std::string& sound_name, double level = 1);
  void stopSound(const std::string& sound_name, double level = 1);
  void playSingleSound(const std::string&) {}
  void soundEnded(const std::string& sound_name);

  std::unordered_map<std::string, Entry> allSounds;
};

}  // namespace clinic::patient
