#include "testkit/SoundTrack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>
#include <utility>

#include "platform/app/Application.h"
#include "platform/media/MixerProbe.h"
#include "runtime/core/Conversions.h"
#include "testkit/ReferencePicture.h"

namespace testkit {

using platform::app::Application;
using tools::utils::SoundManager;

namespace {

// Volumes to a thousandth: a level computed in floating point must not show its last bits.
std::string level(double volume) {
  return runtime::numberToString(std::round(volume * 1000) / 1000);
}

// What the mixer was handed for `channel`: its voice's level, the master's applied, or "-" when
// nothing sounds. The game never pans, so one figure says it unless the sides differ.
std::string mixed(const platform::media::SoundChannel* channel) {
  for (const platform::media::MixerProbe::Voice& voice : platform::media::MixerProbe::playing()) {
    if (voice.channel != channel) continue;
    if (voice.left == voice.right) return level(voice.left);
    return level(voice.left) + "/" + level(voice.right);
  }
  return "-";
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path);
  for (const std::string& line : lines) out << line << '\n';
}

std::string lineAt(const std::vector<std::string>& lines, size_t i) {
  return i < lines.size() ? "\"" + lines[i] + "\"" : "end of track";
}

}  // namespace

SoundTrack::SoundTrack() {
  // Started before the game, this hook runs ahead of the input pump that joins the phase with
  // the launch: a touch's sounds count in the frame that delivers the touch.
  frameHook_ =
      Application::instance().addPhaseHook(platform::app::Phase::Input, [this] { ++frame_; });
  SoundManager::listen([this](const SoundManager::Heard& heard) { hear(heard); });
}

SoundTrack::~SoundTrack() {
  stop();
}

void SoundTrack::stop() {
  if (!frameHook_) return;
  SoundManager::listen(nullptr);
  Application::instance().removePhaseHook(std::exchange(frameHook_, 0));
}

void SoundTrack::hear(const SoundManager::Heard& heard) {
  const std::string_view what = heard.what;
  std::string line = "frame " + std::to_string(frame_) + " " + heard.what;
  if (what == "mute") {
    lines_.push_back(line + (heard.volume > 0 ? " on" : " off"));
    return;
  }
  line += " " + std::string(heard.name);
  if (what == "fade") {
    // Where the channel starts from is mixed at once; where it goes, the fade's own steps take it.
    line += " " + mixed(heard.channel) + " " + level(heard.volume) + " " +
            runtime::numberToString(heard.seconds);
  } else if (what != "stop") {
    line += " " + mixed(heard.channel);
  }
  if (what == "loop") line += " " + std::string(heard.group);
  lines_.push_back(line);
}

void SoundTrack::check(const std::filesystem::path& kept,
                       const std::filesystem::path& heardCopy) const {
  const std::vector<std::string> expected = readLines(kept);
  if (ReferencePicture::renewing()) return renew(kept, expected);
  if (lines_ == expected) return;
  writeLines(heardCopy, lines_);
  const size_t at =
      std::mismatch(lines_.begin(), lines_.end(), expected.begin(), expected.end()).first -
      lines_.begin();
  ADD_FAILURE() << "the sounds differ from " << kept << " at line " << at + 1 << ": kept "
                << lineAt(expected, at) << ", heard " << lineAt(lines_, at) << " ("
                << expected.size() << " lines kept, " << lines_.size()
                << " heard); the heard track is in " << heardCopy
                << " (./scripts/renew-references.sh keeps it when it is right)";
}

void SoundTrack::renew(const std::filesystem::path& kept,
                       const std::vector<std::string>& was) const {
  if (lines_.empty()) {
    std::filesystem::remove(kept);
  } else if (lines_ == was) {
    ReferencePicture::markRenewed(kept);
  } else {
    writeLines(kept, lines_);
  }
}

}  // namespace testkit
