/*
 * Drives the sound manager by hand and checks the text lines a recording makes of it, then what a
 * check does with those lines: compare them with a kept file, or renew that file. The fixture
 * isolates each test with a virtual clock, a temporary folder and its own value of the renewal
 * variable, and puts clock and variable back afterwards. Frames advance only through `frames`, so
 * the frame numbers in the expected lines follow from the calls. A track records from its
 * construction until `stop`, so each one is built before the requests it should hear.
 */
#include "testkit/SoundTrack.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/media/Sound.h"
#include "platform/media/ToneMp3.h"
#include "runtime/formats/ByteArray.h"

namespace testkit {
namespace {

using tools::utils::SoundManager;
using Lines = std::vector<std::string>;

class SoundTrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* renew = std::getenv(kRenew)) renewWas_ = renew;
    // Compare mode is forced, because the whole run may have been started to renew references, and
    // then the expected failures would not come.
    renewing(false);
    wasVirtual_ = platform::app::Clock::isVirtual();
    platform::app::Clock::setVirtual(true);
    // A writable array, not a pointer to a literal: mkdtemp puts the final name in place of the
    // X's.
    char pattern[] = "/tmp/clinic-track-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override {
    // An empty lookup replaces the one a test may have set, whose lambda holds on to its tone.
    SoundManager::init(SoundManager::SoundLookup());
    platform::app::Clock::setVirtual(wasVirtual_);
    // An unset variable and an empty one are told apart: the optional has a value only if the
    // variable existed, and otherwise it is removed again.
    if (renewWas_) {
      setenv(kRenew, renewWas_->c_str(), 1);
    } else {
      unsetenv(kRenew);
    }
    std::filesystem::remove_all(dir_);
  }
  static void renewing(bool on) { setenv(kRenew, on ? "1" : "0", 1); }
  static void frames(int n) { platform::app::Application::instance().runFrames(n); }

  // A track of the mute going on in frame 0 and off in frame 1: every track hears the mute.
  static Lines muteOnAndOff(SoundTrack& track) {
    SoundManager::setMute(true);
    frames(1);
    SoundManager::setMute(false);
    // Stopped before the lines are copied, so the track can't grow between this copy and the
    // caller's check.
    track.stop();
    return track.lines();
  }
  std::filesystem::path file(const std::string& name, const std::optional<Lines>& lines) {
    const auto path = dir_ / name;
    // Without lines no file is made, which stands for a missing one; an empty list would create an
    // empty file.
    if (!lines) return path;
    std::ofstream out(path);
    for (const std::string& line : *lines) out << line << '\n';
    return path;
  }
  static Lines read(const std::filesystem::path& path) {
    Lines lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Must stay the name that `ReferencePicture::renewing` reads, or switching the mode here has no
  // effect.
  static constexpr const char* kRenew = "CLINIC_RENEW_REFERENCES";
  std::optional<std::string> renewWas_;
  bool wasVirtual_ = false;
  std::filesystem::path dir_;
};

TEST_F(SoundTrackTest, EachRequestIsALineOfTheFrameItWasMadeIn) {
  auto bytes = runtime::make<runtime::ByteArray>(platform::media::ToneMp3::encode(440, 200));
  auto tone = runtime::make<platform::media::Sound>();
  tone->loadCompressedDataFromByteArray(bytes, bytes->length());
  // The name "gone" finds no sound, so its request gets no channel and its line ends in "-".
  SoundManager::init([tone](const std::string& name) { return name == "gone" ? nullptr : tone; });
  SoundTrack track;
  SoundManager::playSound("track click", 0.5);
  // The counter goes from 0 to 2, so the next requests are lines of frame 2.
  frames(2);
  SoundManager::startLoop("track tune", 1, "muzic");
  // The target is logged to a thousandth: 0.1234567 becomes 123 / 1000, that is 0.123. The 1
  // before it in the line is the level mixed at the start, the 0.25 after it the seconds.
  SoundManager::fadeVolume("track tune", 1, 0.1234567, 0.25);
  frames(1);
  SoundManager::setVolume("track tune", 1.0 / 3);
  SoundManager::stopLoop("track tune");
  // Until the mute ends, requests are still logged but their levels read 0, the fade's target
  // included, though 0.5, 0.7 and 0.2 are asked for.
  SoundManager::setMute(true);
  SoundManager::playSound("track click", 0.5);
  // No group is given here, and the expected line shows "sound" in its place.
  SoundManager::startLoop("track hum", 0.7);
  SoundManager::fadeVolume("track hum", 0.7, 0.2, 1);
  SoundManager::setMute(false);
  SoundManager::stopLoop("track hum");
  SoundManager::playSound("gone");
  track.stop();
  // Comes after `stop`, so the expected lines end with "gone".
  SoundManager::playSound("track click");
  // Each level is the one the mixer is handed: nothing while muted, no figure without a channel.
  EXPECT_EQ(track.lines(),
            (Lines{"frame 0 play track click 0.5", "frame 2 loop track tune 1 muzic",
                   "frame 2 fade track tune 1 0.123 0.25", "frame 3 volume track tune 0.333",
                   "frame 3 stop track tune", "frame 3 mute on", "frame 3 play track click 0",
                   "frame 3 loop track hum 0 sound", "frame 3 fade track hum 0 0 1",
                   "frame 3 mute off", "frame 3 stop track hum", "frame 3 play gone -"}));
}

TEST_F(SoundTrackTest, ADifferenceNamesItsFirstLineAndLeavesTheHeardCopy) {
  const struct {
    const char* name;
    std::optional<Lines> kept;
    std::string message;
  } rows[] = {
      {"a line changed", Lines{"frame 0 mute on", "frame 2 mute off"},
       "at line 2: kept \"frame 2 mute off\", heard \"frame 1 mute off\" (2 lines kept, 2 heard)"},
      {"a line more", Lines{"frame 0 mute on"},
       "at line 2: kept end of track, heard \"frame 1 mute off\" (1 lines kept, 2 heard)"},
      {"a line less", Lines{"frame 0 mute on", "frame 1 mute off", "frame 5 mute on"},
       "at line 3: kept \"frame 5 mute on\", heard end of track (3 lines kept, 2 heard)"},
      {"no kept file", std::nullopt,
       "at line 1: kept end of track, heard \"frame 0 mute on\" (0 lines kept, 2 heard)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new track for each row restarts the count at frame 0, so all rows hear the same two lines.
    SoundTrack track;
    const Lines heard = muteOnAndOff(track);
    const auto kept = file("kept.txt", row.kept), copy = dir_ / "heard.txt";
    // The macro catches the failure, so this test still passes; it wants exactly one non-fatal
    // failure whose text contains the row's message.
    EXPECT_NONFATAL_FAILURE(track.check(kept, copy), row.message);
    EXPECT_EQ(read(copy), heard);
    // The rows share one path, and `file` deletes nothing: without this the last row would find
    // the file of the row before it.
    std::filesystem::remove(kept);
  }
  SoundTrack same;
  file("same.txt", muteOnAndOff(same));
  // Not wrapped in the macro, so a reported difference would fail this test.
  same.check(dir_ / "same.txt", dir_ / "same-heard.txt");
  // Stopped at once, this track has no lines and equals a kept file that doesn't exist.
  SoundTrack silent;
  silent.stop();
  silent.check(dir_ / "none.txt", dir_ / "none-heard.txt");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "same-heard.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "none-heard.txt"));
}

// The renew script removes every kept file that no check marked: an equal track is marked, not
// written; an empty one keeps no file.
TEST_F(SoundTrackTest, RenewingWritesOnlyWhatChanged) {
  renewing(true);
  SoundTrack track;
  const Lines heard = muteOnAndOff(track);
  // An hour back, so that a fresh mark is later by far more than a file system's time resolution.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  const auto equal = file("equal.txt", heard), changed = file("changed.txt", Lines{"frame 0 x"});
  std::filesystem::last_write_time(equal, old);
  track.check(equal, dir_ / "equal-heard.txt");
  track.check(changed, dir_ / "changed-heard.txt");
  // The folder "new" doesn't exist yet; the renewal has to create it along with the file.
  track.check(dir_ / "new" / "sounds.txt", dir_ / "new-heard.txt");
  EXPECT_EQ(read(equal), heard);
  EXPECT_GT(std::filesystem::last_write_time(equal), old);
  EXPECT_EQ(read(changed), heard);
  EXPECT_EQ(read(dir_ / "new" / "sounds.txt"), heard);
  SoundTrack silent;
  silent.stop();
  // The kept file starts with lines, so its absence below shows that the empty track removed it.
  const auto gone = file("gone.txt", heard);
  silent.check(gone, dir_ / "gone-heard.txt");
  EXPECT_FALSE(std::filesystem::exists(gone));
  // Renewing returns before the heard copy would be written.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "equal-heard.txt"));
}

}  // namespace
}  // namespace testkit
