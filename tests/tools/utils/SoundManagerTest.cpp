/*
 * Tests the sound manager against a real mixer under a virtual clock, so that playing times,
 * delays and fades move only when a test advances the application. Tests put generated tones in a
 * map, and the manager fetches them by name through a lookup given to init. Results are read from
 * the manager's per-name records, from the channel volumes and from a probe that lists what is
 * sounding. The manager is static, so TearDown has to undo the listener, the mute, the delays and
 * the lookup.
 */
#include "tools/utils/SoundManager.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/app/TimerQueue.h"
#include "platform/media/MixerProbe.h"
#include "platform/media/SoundMixer.h"
#include "platform/media/ToneMp3.h"
#include "runtime/core/Error.h"
#include "runtime/formats/ByteArray.h"
#include "tools/utils/Time.h"

namespace tools::utils {
namespace {

using platform::media::MixerProbe;
using platform::media::Sound;
using platform::media::SoundChannel;
using runtime::Ref;

// Records persist for the run, so every test plays names of its own.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::app::Clock::setVirtual(true);
    // The lookup captures this fixture, so TearDown replaces it with an empty one before the
    // fixture and its map are gone. An unknown name gives a null sound.
    SoundManager::init([this](const std::string& name) -> Ref<Sound> {
      auto it = sounds.find(name);
      return it == sounds.end() ? nullptr : it->second;
    });
    app().runFrames(1);
  }
  void TearDown() override {
    // A listener may hold references to a test's local variables, so it is removed before the
    // calls below can report anything.
    SoundManager::listen(nullptr);
    // The mute is shared by the whole run and would silence the next test's sounds.
    SoundManager::setMute(false);
    Time::clearAllDelays();
    platform::media::SoundMixer::stopAll();
    app().runFrames(2);
    SoundManager::init(SoundManager::SoundLookup());
  }
  static platform::app::Application& app() { return platform::app::Application::instance(); }

  // Encodes a tone of the given length in milliseconds and files it under the name. The tests
  // choose lengths so that their clock steps fall clearly before or after its end.
  void addTone(const std::string& name, double ms) {
    auto bytes = runtime::make<runtime::ByteArray>(platform::media::ToneMp3::encode(440, ms));
    auto sound = runtime::make<Sound>();
    sound->loadCompressedDataFromByteArray(bytes, bytes->length());
    sounds[name] = sound;
  }
  static SoundRecord& rec(const std::string& name) {
    SoundRecord* r = SoundManager::record(name);
    // Throwing makes a missing record fail the test with its name, where following a null pointer
    // would end the whole run.
    if (!r) throw std::runtime_error("no record of " + name);
    return *r;
  }
  // Reads what the record's latest channel is set to, which may differ from the level the record
  // remembers. Call it only when the record has a channel.
  static double volumeOf(const std::string& name) {
    return rec(name).chanel->soundTransform()->volume();
  }

  std::map<std::string, Ref<Sound>> sounds;
};

TEST_F(SoundManagerTest, RepeatedOneShotsOverlapAndTheLaterEndTimerCounts) {
  addTone("overlap", 400);
  SoundManager::playSound("overlap");
  Ref<SoundChannel> first = rec("overlap").chanel;
  app().advance(100);
  SoundManager::playSound("overlap");
  EXPECT_NE(rec("overlap").chanel, first);
  EXPECT_EQ(MixerProbe::playing().size(), 2u);
  // The tones run from 0 to 400 and from 100 to 500. At 450 the first end timer must not mark the
  // name as finished; at 550 the second one has.
  app().advance(350);  // past the first end timer, before the second
  EXPECT_TRUE(rec("overlap").playing);
  app().advance(100);
  EXPECT_FALSE(rec("overlap").playing);
}

TEST_F(SoundManagerTest, PlayOneAtTimeStartsNothingWhileSounding) {
  addTone("once", 400);
  SoundManager::playSound("once", 1, 0, true);
  Ref<SoundChannel> first = rec("once").chanel;
  app().advance(100);
  SoundManager::playSound("once", 1, 0, true);
  // The fourth argument refuses a new start while the name is sounding. At 100 ms the 400 ms tone
  // still runs, so the channel is unchanged; at 500 ms it has ended and a new channel appears.
  EXPECT_EQ(rec("once").chanel, first);
  EXPECT_EQ(MixerProbe::playing().size(), 1u);
  app().advance(400);
  SoundManager::playSound("once", 1, 0, true);
  EXPECT_NE(rec("once").chanel, first);
}

TEST_F(SoundManagerTest, DeferredPlaysGoThroughTheDelayList) {
  addTone("later", 200);
  addTone("never", 200);
  SoundManager::playSound("later", 0.5, 1);
  SoundManager::playSound("never", 1, 2);
  // A play with a delay in seconds leaves no record until it really starts.
  EXPECT_EQ(SoundManager::record("later"), nullptr);
  app().advance(1020);
  ASSERT_NE(SoundManager::record("later"), nullptr);
  EXPECT_DOUBLE_EQ(volumeOf("later"), 0.5);
  // Drops the play that was due at 2 s. The clock then goes well past that time to show it does
  // not come back.
  Time::clearAllDelays();
  app().advance(2000);
  EXPECT_EQ(SoundManager::record("never"), nullptr);
}

// A damaged installation must not stop a scene: nothing plays, the name is warned about once.
TEST_F(SoundManagerTest, AMissingSoundPlaysNothingAndIsWarnedAboutOncePerName) {
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(SoundManager::playSound("nothing here"));
  EXPECT_NO_THROW(SoundManager::playSound("nothing here"));
  EXPECT_NO_THROW(SoundManager::playSound("nothing there", 1, 0, true));
  SoundManager::startLoop("no loop here");
  const std::string warned = testing::internal::GetCapturedStderr();
  EXPECT_EQ(warned,
            "WARNING: sound 'nothing here' not found, suported only mp3 files\n"
            "WARNING: sound 'nothing there' not found, suported only mp3 files\n"
            "WARNING: sound 'no loop here' not found, suported only mp3 files\n");
  // A failed lookup still makes a record that counts as playing, only without a channel. Code that
  // reads the channel must allow for that.
  EXPECT_TRUE(rec("nothing here").playing);
  EXPECT_FALSE(rec("nothing here").chanel);
  EXPECT_TRUE(MixerProbe::playing().empty());
}

TEST_F(SoundManagerTest, LoopsRunEndlesslyOncePerName) {
  addTone("loop", 100);
  SoundManager::startLoop("loop");
  SoundManager::startLoop("loop");
  // The second start finds the loop running and adds no channel.
  EXPECT_EQ(MixerProbe::playing().size(), 1u);
  app().advance(3000);
  // After 3000 ms a 100 ms tone would be long over, so one entry here shows that it repeats.
  ASSERT_EQ(MixerProbe::playing().size(), 1u);
  EXPECT_EQ(MixerProbe::playing()[0].channel, rec("loop").chanel.get());
  SoundManager::stopLoop("loop");
  EXPECT_TRUE(MixerProbe::playing().empty());
  // Stopping a single loop keeps the channel in its record, which lets a later unmute still set a
  // level on it.
  EXPECT_TRUE(rec("loop").chanel);
}

TEST_F(SoundManagerTest, RestartedLoopKeepsItsFirstLevelForTheMute) {
  addTone("hum", 300);
  SoundManager::startLoop("hum", 0.8);
  SoundManager::stopLoop("hum");
  SoundManager::startLoop("hum", 0.5, "other");
  // The restart sounds at the new 0.5, but the record keeps the level and group of its first
  // start. Unmuting therefore brings back 0.8.
  EXPECT_DOUBLE_EQ(volumeOf("hum"), 0.5);
  EXPECT_EQ(rec("hum").group, "sound");
  SoundManager::setMute(true);
  EXPECT_EQ(volumeOf("hum"), 0);
  SoundManager::setMute(false);
  EXPECT_DOUBLE_EQ(volumeOf("hum"), 0.8);
}

TEST_F(SoundManagerTest, StopAllLoopsStopsOnlyItsGroup) {
  addTone("rain", 300);
  addTone("tune", 300);
  addTone("ping", 1000);
  SoundManager::startLoop("rain");
  SoundManager::startLoop("tune", 1, "muzic");
  SoundManager::playSound("ping");
  // Without an argument this stops the default group, where the one-shot ping also belongs, so it
  // ends too. Unlike stopLoop, it also drops the channel from the record.
  SoundManager::stopAllLoops();
  EXPECT_FALSE(rec("rain").playing);
  EXPECT_FALSE(rec("rain").chanel);
  EXPECT_FALSE(rec("ping").playing);
  EXPECT_TRUE(rec("tune").playing);
  ASSERT_EQ(MixerProbe::playing().size(), 1u);
  SoundManager::stopAllLoops("muzic");
  EXPECT_FALSE(rec("tune").playing);
  EXPECT_TRUE(MixerProbe::playing().empty());
}

TEST_F(SoundManagerTest, MuteSilencesEverythingAndRestoresEachLevel) {
  addTone("m1", 2000);
  addTone("m2", 2000);
  addTone("m3", 2000);
  SoundManager::startLoop("m1", 0.7);
  SoundManager::playSound("m2", 0.4);
  SoundManager::setMute(true);
  EXPECT_TRUE(SoundManager::mute());
  EXPECT_EQ(volumeOf("m1"), 0);
  EXPECT_EQ(volumeOf("m2"), 0);
  SoundManager::playSound("m3", 0.9);
  // A sound started under the mute begins at 0, while its own level of 0.9 is remembered for
  // later.
  EXPECT_EQ(volumeOf("m3"), 0);
  SoundManager::stopLoop("m1");
  SoundManager::setMute(false);
  // This loop was stopped during the mute. Unmuting restores the level on its kept channel but
  // does not start it again.
  EXPECT_DOUBLE_EQ(volumeOf("m1"), 0.7);
  EXPECT_DOUBLE_EQ(volumeOf("m2"), 0.4);
  EXPECT_DOUBLE_EQ(volumeOf("m3"), 0.9);
  EXPECT_FALSE(rec("m1").playing);
}

TEST_F(SoundManagerTest, SetVolumeOnlyWhilePlaying) {
  addTone("short", 200);
  SoundManager::playSound("short");
  SoundManager::setVolume("short", 0.3);
  EXPECT_DOUBLE_EQ(volumeOf("short"), 0.3);
  app().advance(250);
  // The 200 ms tone ended before this call, so neither the remembered level nor the channel
  // changes. An unknown name likewise gets no record.
  SoundManager::setVolume("short", 0.9);
  EXPECT_DOUBLE_EQ(rec("short").defVolume, 0.3);
  EXPECT_DOUBLE_EQ(volumeOf("short"), 0.3);
  SoundManager::setVolume("unknown", 0.5);
  EXPECT_EQ(SoundManager::record("unknown"), nullptr);
}

TEST_F(SoundManagerTest, FadeClimbsOverItsTimeAndASecondFadeTakesOver) {
  addTone("fade", 500);
  SoundManager::startLoop("fade");
  SoundManager::fadeVolume("fade", 0, 1, 2);
  EXPECT_EQ(volumeOf("fade"), 0);
  app().advance(1000);
  double midway = volumeOf("fade");
  // Half way through, the curve gives 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_GT(midway, 0.5);  // quadratic ease-out runs ahead of linear
  EXPECT_LT(midway, 1);
  app().advance(1100);
  EXPECT_DOUBLE_EQ(volumeOf("fade"), 1);

  SoundManager::fadeVolume("fade", 1, 0, 2);
  app().advance(500);
  SoundManager::fadeVolume("fade", 0.2, 0.6, 1);
  EXPECT_DOUBLE_EQ(volumeOf("fade"), 0.2);
  // The first fade would still have had time to run at this point, as only 1600 of its 2000 ms
  // have passed. Ending on 0.6 shows that the second fade replaced it.
  app().advance(1100);
  EXPECT_DOUBLE_EQ(volumeOf("fade"), 0.6);
  EXPECT_DOUBLE_EQ(rec("fade").defVolume, 0.6);
}

TEST_F(SoundManagerTest, FadeOverridesTheMuteUntilItEnds) {
  addTone("swell", 500);
  SoundManager::startLoop("swell");
  SoundManager::fadeVolume("swell", 0, 1, 1);
  app().advance(100);
  SoundManager::setMute(true);
  app().advance(100);
  // The mute sets the level to 0 once, and the running fade's next step writes its own value over
  // it.
  EXPECT_GT(volumeOf("swell"), 0);
  SoundManager::fadeVolume("swell", 0.5, 1, 1);
  // A fade begun while muted stays silent, both at its start and after its end.
  EXPECT_EQ(volumeOf("swell"), 0);
  app().advance(1100);
  EXPECT_EQ(volumeOf("swell"), 0);
}

TEST_F(SoundManagerTest, LoopOfAMissingSoundIsSilentlyChannelless) {
  SoundManager::startLoop("ghost");
  EXPECT_TRUE(rec("ghost").playing);
  EXPECT_FALSE(rec("ghost").chanel);
  // With no channel to act on, these calls must pass quietly; only the playing flag changes at the
  // end.
  SoundManager::setVolume("ghost", 0.2);
  SoundManager::fadeVolume("ghost");
  SoundManager::setMute(true);
  SoundManager::stopLoop("ghost");
  EXPECT_FALSE(rec("ghost").playing);
}

TEST_F(SoundManagerTest, PlaysTheSoundsOfAnAssetManager) {
  addTone("from assets", 300);
  auto assets = runtime::make<engine::assets::AssetManager>();
  assets->addSound("from assets", sounds["from assets"]);
  // Empties the map, so the sound can only come from the asset manager.
  sounds.clear();
  SoundManager::init(assets);
  SoundManager::playSound("from assets", 0.6);
  EXPECT_DOUBLE_EQ(volumeOf("from assets"), 0.6);
  EXPECT_EQ(rec("from assets").sound, assets->getSound("from assets"));
}

// Each request that takes effect is heard as it happens, and only while someone listens.
TEST_F(SoundManagerTest, TheListenerHearsWhatTakesEffect) {
  addTone("told", 400);
  addTone("told loop", 300);
  addTone("told tune", 300);
  std::vector<std::string> heard;
  // Turns each notice into one line of text. A stop carries no volume, the group appears only
  // where one is given, and a fade adds its start level and length.
  SoundManager::listen([&heard](const SoundManager::Heard& h) {
    const std::string_view what = h.what;
    std::ostringstream line;
    line << what << " '" << h.name << "'";
    if (what != "stop") line << " " << h.volume;
    if (!h.group.empty()) line << " " << h.group;
    if (what == "fade") line << " from " << h.from << " over " << h.seconds;
    heard.push_back(line.str());
  });
  SoundManager::playSound("told", 0.5, 0, true);
  SoundManager::playSound("told", 1, 0, true);  // still sounding: nothing plays
  // Nothing is reported for the request itself. The notice comes when the sound starts after 0.5
  // s, so it is the last line expected.
  SoundManager::playSound("told", 0.8, 0.5);
  SoundManager::startLoop("told loop", 0.7, "told");
  SoundManager::startLoop("told loop");  // already running
  SoundManager::fadeVolume("told loop", 0.7, 0.2, 1.5);
  SoundManager::setVolume("told loop", 0.4);
  SoundManager::stopLoop("told loop");
  SoundManager::stopLoop("told loop");  // already stopped
  SoundManager::setVolume("told loop", 0.1);
  SoundManager::startLoop("told tune", 1, "told");
  SoundManager::startLoop("told loop", 0.3, "other");  // the record keeps its group
  // Both loops belong to the group told, because the restarted one kept it despite being asked for
  // other. Each stop is reported separately.
  SoundManager::stopAllLoops("told");
  SoundManager::setMute(true);
  SoundManager::setMute(false);
  // Passes the 500 ms mark so that the delayed play starts while the listener is still attached.
  app().advance(520);
  SoundManager::listen(nullptr);
  SoundManager::playSound("told");
  EXPECT_EQ(heard, (std::vector<std::string>{"play 'told' 0.5", "loop 'told loop' 0.7 told",
                                             "fade 'told loop' 0.2 from 0.7 over 1.5",
                                             "volume 'told loop' 0.4", "stop 'told loop'",
                                             "loop 'told tune' 1 told", "loop 'told loop' 0.3 told",
                                             "stop 'told loop'", "stop 'told tune'", "mute '' 1",
                                             "mute '' 0", "play 'told' 0.8"}));
}

TEST_F(SoundManagerTest, AResetStopsEverySoundAndForgetsEveryRecord) {
  addTone("bell", 400);
  addTone("drone", 100);
  SoundManager::playSound("bell");
  SoundManager::startLoop("drone");
  SoundManager::setMute(true);
  // The timer's id is read beforehand because the reset removes the record that holds it. The
  // check on it shows that no end timer is left to fire for a forgotten sound.
  const uint32_t bellEnd = rec("bell").interval;
  SoundManager::reset();
  EXPECT_TRUE(MixerProbe::playing().empty());
  EXPECT_FALSE(platform::app::TimerQueue::instance().isPending(bellEnd));
  EXPECT_EQ(SoundManager::record("bell"), nullptr);
  EXPECT_EQ(SoundManager::record("drone"), nullptr);
  // The reset lifts the mute as well, so later sounds start at their own levels.
  EXPECT_FALSE(SoundManager::mute());
}

TEST_F(SoundManagerTest, ConstructionSucceedsOnce) {
  // The static calls used by the other tests do not construct an object, so the first construction
  // is still free here. Constructing a manager anywhere else in this run would make this line
  // throw.
  runtime::make<SoundManager>();
  EXPECT_THROW(runtime::make<SoundManager>(), runtime::Exception);
}

}  // namespace
}  // namespace tools::utils
