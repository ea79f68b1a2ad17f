#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/utils/SoundManager.h"

namespace testkit {

// What the game asks to hear while it is recorded, one line per request that the sound manager
// carries out, counted in the application's frames from the start of the recording:
//
//   frame 12 play Doctor_click 1
//   frame 40 loop Doctor_muzikike 1 muzic
//   frame 95 stop Doctor_muzikike
//   frame 96 fade P_fonas 1 0 0.5
//   frame 97 volume P_fonas 0.3
//   frame 98 mute on
//
// held against the track a test keeps beside its reference pictures, so that a sound that comes,
// goes, moves to another frame or changes its volume fails the test. A level is the one the mixer
// was handed for the channel (0 while muted; "-" when nothing sounds, as for a missing file),
// not the one asked for, so that a level lost between the two is heard too.
class SoundTrack {
 public:
  // Starts recording. Requests before the application's next frame count as frame 0.
  SoundTrack();
  ~SoundTrack();
  SoundTrack(const SoundTrack&) = delete;
  SoundTrack& operator=(const SoundTrack&) = delete;

  // Stops recording: the sound manager's later requests are not heard.
  void stop();
  const std::vector<std::string>& lines() const { return lines_; }

  // Fails the running test where the track differs from the kept file `kept` (a missing file
  // keeps an empty track), naming the first line that differs, and writes the heard track to
  // `heardCopy`. With CLINIC_RENEW_REFERENCES=1 it renews `kept` instead.
  void check(const std::filesystem::path& kept, const std::filesystem::path& heardCopy) const;

 private:
  void hear(const tools::utils::SoundManager::Heard& heard);
  // Writes the track as `kept` when it differs; an equal file is only marked as renewed, and an
  // empty track keeps no file.
  void renew(const std::filesystem::path& kept, const std::vector<std::string>& was) const;

  std::vector<std::string> lines_;
  uint64_t frame_ = 0;
  uint32_t frameHook_ = 0;
};

}  // namespace testkit
