#pragma once

namespace platform::media {

// How the application's sound mixes with other audio on the device.
struct AudioPlaybackMode {
  static constexpr const char* MEDIA = "media";
  static constexpr const char* VOICE = "voice";
  // Mixes with other apps' audio and follows the device's silent switch.
  static constexpr const char* AMBIENT = "ambient";
};

}  // namespace platform::media
