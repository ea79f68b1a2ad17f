#pragma once

#include <cstdint>
#include <string>

#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"

namespace tools::utils {

// What the sound manager keeps per sound name for the whole run; one-shots and loops of one
// name share it.
class SoundRecord : public runtime::Object {
  RUNTIME_CLASS
 public:
  SoundRecord(std::string name, std::string group)
      : name(std::move(name)), group(std::move(group)) {}

  std::string name;
  // "sound" for one-shots; the loop's group for a record made by startLoop.
  std::string group;
  bool playing = false;
  // The volume last asked for, given back when the mute is lifted.
  double defVolume = 1;
  runtime::Ref<platform::media::SoundChannel> chanel;
  runtime::Ref<platform::media::Sound> sound;
  // The end timer of the latest one-shot; 0 when none was set.
  uint32_t interval = 0;
  // The transform a running fade animates.
  runtime::Ref<platform::media::SoundTransform> transform;
};

}  // namespace tools::utils
