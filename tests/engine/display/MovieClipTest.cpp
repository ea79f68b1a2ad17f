/*
 * Drives a movie clip by hand through time and checks which frame, texture, sounds and completion
 * events result. The clips have four frames at 12 fps unless a test changes them, so one pass
 * takes a third of a second. Time enters through advanceTime, called directly or by a juggler;
 * crossing frame ends changes the texture and starts frame sounds, which are counted through the
 * mixer probe. The mixer is shared by the tests, so the fixture stops its sounds after each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/textures/ConcreteTexture.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/media/MixerProbe.h"
#include "platform/media/SoundMixer.h"
#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

namespace {

using engine::display::MovieClip;
using engine::events::Event;
using engine::textures::ConcreteTexture;
using engine::textures::Texture;
using platform::media::MixerProbe;
using platform::media::Sound;
using platform::media::SoundMixer;
using runtime::fn;
using runtime::make;
using runtime::Ref;
using testkit::messageOf;

// MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, mono) whose all-zero side information and
// main data decode to silence: a sound without an encoder.
Ref<Sound> silence(int frames = 20) {
  // The frame length follows from the format: 144 * 128000 / 44100 is 417.96, cut to 417 bytes.
  constexpr size_t kFrameBytes = 417;
  std::vector<uint8_t> bytes;
  for (int i = 0; i < frames; ++i) {
    const size_t start = bytes.size();
    bytes.resize(start + kFrameBytes, 0);
    // Four header bytes open each frame; the other 413 keep the zeros written by resize.
    bytes[start] = 0xFF;
    bytes[start + 1] = 0xFB;
    bytes[start + 2] = 0x90;
    bytes[start + 3] = 0xC0;
  }
  auto data = make<runtime::ByteArray>(std::move(bytes));
  auto sound = make<Sound>();
  sound->loadCompressedDataFromByteArray(data, data->length());
  return sound;
}

// Frame sounds play on the silent sink under the virtual clock; the clock stands still within a
// test, so every playback started is still playing when it is counted.
class MovieClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::app::Clock::setVirtual(true);
    platform::app::Application::instance().runFrames(1);
    // The widths run from 8 to 11, so that a size can be traced back to its frame.
    for (int i = 0; i < 4; ++i)
      textures_.push_back(make<ConcreteTexture>(nullptr, "bgra", 8 + i, 8, false, true, false, 1));
  }
  void TearDown() override {
    // Playbacks would otherwise outlive the clip's test and be counted by playing() in the next
    // one.
    SoundMixer::stopAll();
    platform::app::Application::instance().runFrames(1);
  }

  static size_t playing() { return MixerProbe::playing().size(); }

  // A clip of the four textures at 12 fps; frame i plays sounds[i] when one is given.
  Ref<MovieClip> clip(const std::vector<Ref<Sound>>& sounds = {}) {
    auto c = make<MovieClip>(textures_, 12);
    for (size_t i = 0; i < sounds.size(); ++i) c->setFrameSound(static_cast<int>(i), sounds[i]);
    return c;
  }

  std::vector<Ref<Texture>> textures_;
};

TEST_F(MovieClipTest, FramesAdvanceOnlyPastTheirEnd) {
  auto c = clip();
  EXPECT_DOUBLE_EQ(c->totalTime(), 4.0 / 12);
  // Exactly one frame's duration lands on the boundary, which still belongs to frame 0.
  c->advanceTime(1.0 / 12);
  EXPECT_EQ(c->currentFrame(), 0);
  auto fresh = clip();
  engine::animation::Juggler juggler;
  juggler.add(fresh);
  // 0.1 s is more than 1/12 s (about 0.083), so the juggler takes the clip into frame 1.
  juggler.advanceTime(0.1);
  EXPECT_EQ(fresh->currentFrame(), 1);
  EXPECT_EQ(fresh->texture(), textures_[1].get());
  EXPECT_EQ(fresh->width(), 8);  // the size of the first frame stays
}

TEST_F(MovieClipTest, LoopWithoutListenerWrapsAndPlaysEverySoundEntered) {
  auto sounds = std::vector<Ref<Sound>>{silence(), silence(), silence(), silence()};
  auto c = clip(sounds);
  // 0.9 s is 10.8 frames: ten frame ends are crossed, two full passes take up eight of them, and
  // the clip stands in frame 2. A long step must not skip the sounds of frames it runs through.
  c->advanceTime(0.9);
  EXPECT_EQ(c->currentFrame(), 2);
  EXPECT_NEAR(c->currentTime(), 0.9 - 2 * (4.0 / 12), 1e-12);
  EXPECT_EQ(playing(), 10u);  // frames 1 2 3 0 1 2 3 0 1 2
}

TEST_F(MovieClipTest, LoopWithListenerCompletesEachPassAndGoesOn) {
  auto last = silence();
  auto first = silence();
  auto c = clip({first, nullptr, nullptr, last});
  int completes = 0;
  c->addEventListener(Event::COMPLETE, fn([&] { ++completes; }));
  // The step is 5.5 frames long: four finish the first pass and send the event, and the remaining
  // 1.5 lead into frame 1.
  c->advanceTime(5.5 / 12);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(c->currentFrame(), 1);
  EXPECT_EQ(playing(), 2u);  // the last frame's sound twice; frame 0's not at the restart
}

TEST_F(MovieClipTest, WithoutLoopItStopsAtTheEndAndCompletesOnce) {
  auto c = clip();
  c->setLoop(false);
  int completes = 0;
  c->addEventListener(Event::COMPLETE, fn([&] { ++completes; }));
  // The step is three times as long as the clip; the time left over after the end is dropped.
  c->advanceTime(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(c->currentFrame(), 3);
  EXPECT_TRUE(c->isComplete());
  EXPECT_FALSE(c->isPlaying());
  c->advanceTime(1);
  EXPECT_EQ(completes, 1);
  // Looping may be switched on after completion: the next advance then starts over from frame 0.
  c->setLoop(true);
  c->advanceTime(0.01);
  EXPECT_EQ(c->currentFrame(), 0);
  EXPECT_TRUE(c->isPlaying());
}

TEST_F(MovieClipTest, ReachingTheEndExactlyCompletes) {
  auto c = clip();
  c->setLoop(false);
  int completes = 0;
  c->addEventListener(Event::COMPLETE, fn([&] { ++completes; }));
  c->setFrameDuration(3, 0.25);
  c->setCurrentFrame(3);
  // Frame 3 starts at 3/12 s and lasts 0.25 s, so this step ends on the end of the clip.
  // Completion needs that point just to be reached, whereas a frame change needs its boundary to
  // be passed.
  c->advanceTime(0.25);
  EXPECT_EQ(completes, 1);
}

TEST_F(MovieClipTest, ListenerThatPausesEndsTheAdvance) {
  auto c = clip();
  // One second would cover three passes. The pause in the first completion must discard the rest,
  // so the clip stays on frame 3.
  c->addEventListener(Event::COMPLETE, fn([&] { c->pause(); }));
  c->advanceTime(1);
  EXPECT_EQ(c->currentFrame(), 3);
  EXPECT_FALSE(c->isPlaying());
  c->play();
  // Playing on from the end wraps to the first frame.
  c->advanceTime(0.01);
  EXPECT_EQ(c->currentFrame(), 0);
}

TEST_F(MovieClipTest, StopRewindsAndPlaysTheFirstSound) {
  auto c = clip({silence()});
  // Frame 0 was shown from the start and not entered, so its sound has not been played; frame 2,
  // reached here, has none.
  c->advanceTime(0.2);
  EXPECT_EQ(playing(), 0u);
  c->stop();
  EXPECT_EQ(c->currentFrame(), 0);
  EXPECT_EQ(c->currentTime(), 0);
  EXPECT_EQ(c->texture(), textures_[0].get());
  EXPECT_EQ(playing(), 1u);
  // Stopping also halts playback, so time passed in now is ignored.
  c->advanceTime(1);
  EXPECT_EQ(c->currentFrame(), 0);
}

TEST_F(MovieClipTest, FpsScalesDurationsAndTheCurrentTime) {
  auto c = clip();
  c->setFrameDuration(1, 0.5);
  c->advanceTime(0.2);
  // Doubling the rate halves custom durations too, and the current time with them, so the clip
  // keeps its relative position: 0.2 s becomes 0.1 s.
  c->setFps(24);
  EXPECT_DOUBLE_EQ(c->getFrameDuration(1), 0.25);
  EXPECT_DOUBLE_EQ(c->totalTime(), (3.0 / 12 + 0.5) / 2);
  EXPECT_DOUBLE_EQ(c->currentTime(), 0.1);
  // A frame added without a duration takes the default of the new rate.
  c->addFrame(textures_[0]);
  EXPECT_DOUBLE_EQ(c->getFrameDuration(4), 1.0 / 24);
  EXPECT_EQ(messageOf([&] { c->setFps(0); }), "Invalid fps: 0");
  EXPECT_EQ(messageOf([&] { make<MovieClip>(textures_, -1); }), "Invalid fps: -1");
  EXPECT_EQ(messageOf([&] { make<MovieClip>(std::vector<Ref<Texture>>{}); }),
            "Empty texture array");
}

TEST_F(MovieClipTest, FrameListEdits) {
  auto c = clip();
  // An index equal to the frame count appends. With five frames, 5 would be valid for adding but
  // not for reading, and 6 is invalid for both.
  c->addFrameAt(4, textures_[2], nullptr, 0.5);
  EXPECT_EQ(c->numFrames(), 5);
  EXPECT_DOUBLE_EQ(c->totalTime(), 4.0 / 12 + 0.5);
  EXPECT_EQ(messageOf([&] { c->addFrameAt(6, textures_[0]); }), "Invalid frame id");
  EXPECT_EQ(messageOf([&] { c->getFrameTexture(5); }), "Invalid frame id");
  EXPECT_EQ(messageOf([&] { c->setCurrentFrame(-1); }), "Invalid frame id");
  c->setCurrentFrame(4);
  // The frame on show is the one removed, so the current index must move back.
  c->removeFrameAt(4);
  EXPECT_EQ(c->currentFrame(), 3);  // kept within the list
  c->advanceTime(0.01);
  auto single = make<MovieClip>(std::vector<Ref<Texture>>{textures_[0]});
  EXPECT_EQ(messageOf([&] { single->removeFrameAt(0); }), "Movie clip must not be empty");
}

TEST_F(MovieClipTest, NewTextureOfTheShownFrameWaitsUntilItIsEnteredAgain) {
  auto c = clip();
  // The new texture goes into the frame list, while the displayed texture changes on entering a
  // frame.
  c->setFrameTexture(0, textures_[3]);
  EXPECT_EQ(c->texture(), textures_[0].get());
  c->advanceTime(1.0 / 12 + 0.01);
  EXPECT_EQ(c->texture(), textures_[1].get());
  // The total is now 4/12 + 0.01 s, just past one pass, which enters frame 0 again.
  c->advanceTime(3.0 / 12);
  EXPECT_EQ(c->currentFrame(), 0);
  EXPECT_EQ(c->texture(), textures_[3].get());
}

}  // namespace
