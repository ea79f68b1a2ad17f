#pragma once

#include <string>

#include "platform/media/SoundTransform.h"
#include "runtime/core/ClassInfo.h"

namespace platform::media {

// Global control of every sound: a master transform, stopping everything, and the playback mode.
class SoundMixer : public runtime::Object {
  RUNTIME_CLASS
 public:
  // A copy of the master transform; assigning copies the values and applies them to every
  // channel, glided as every gain change is. TypeError 2007 for null.
  static runtime::Ref<SoundTransform> soundTransform();
  static void setSoundTransform(const runtime::Ref<SoundTransform>& transform);
  // Stops every channel without "soundComplete".
  static void stopAll();
  // An AudioPlaybackMode value ("media" at start); ArgumentError 2008 for any other text. The
  // desktop and headless outputs play the same in every mode; the value is kept for the device.
  static std::string audioPlaybackMode();
  static void setAudioPlaybackMode(const std::string& mode);

 private:
  SoundMixer() = default;
};

}  // namespace platform::media
