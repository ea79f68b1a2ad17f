/*
 * Plays encoded sine tones through Sound and checks the SoundChannel that play() returns: when it
 * completes, what position it reports, and how it behaves when stopped, dropped or given another
 * transform. The fixture tests move a virtual clock with advance(), so the times they compare
 * don't depend on the machine, and they read the gains of the running voices from
 * MixerProbe::playing(). The SoundTransformTest cases at the end play nothing and only compute
 * gains or construct the class.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/app/Timeouts.h"
#include "platform/media/MixerProbe.h"
#include "platform/media/SoundFixture.h"
#include "runtime/core/Error.h"

namespace platform::media {
namespace {

using app::Clock;
using runtime::make;
using runtime::Ref;

struct CompletionCase {
  double startTime;
  // Counts whole plays, and 0, 1 or a negative number all mean one. Each repetition begins at
  // startTime again, so {100, 2} on the 250 ms tone lasts 2 × (250 - 100) = 300 ms.
  int loops;
  double duration;  // of the whole playback, ms
};

class CompletionTest : public SoundFixture, public ::testing::WithParamInterface<CompletionCase> {};

// An end timer of the same length started with the sound fires in the same frame.
TEST_P(CompletionTest, SoundCompleteFiresAtTheVirtualTimeOfAnEndTimer) {
  const CompletionCase& c = GetParam();
  Ref<Sound> sound = tone(440, 250);
  double start = Clock::now();
  Ref<SoundChannel> channel = sound->play(c.startTime, c.loops);
  ASSERT_TRUE(channel);
  auto ends = recordTimes(*channel, SoundChannel::SOUND_COMPLETE);
  // NaN equals nothing, so a timer that never fires fails the comparison with the event's time.
  double timerAt = std::numeric_limits<double>::quiet_NaN();
  app::setTimeout(runtime::fn([&timerAt] { timerAt = Clock::now(); }), c.duration);

  // The extra 200 ms give a wrongly repeated event time to show up in the count below.
  app().advance(c.duration + 200);

  ASSERT_EQ(ends->size(), 1u);
  EXPECT_EQ(ends->front(), timerAt);
  // The event can't come before the sound has played out, apart from the clock's tolerance, and
  // comes at most one frame period later.
  EXPECT_GE(ends->front(), start + c.duration - Clock::kTolerance);
  EXPECT_LE(ends->front(), start + c.duration + app().framePeriod());
  // A finished channel stands at the end of the sound, whatever its start and loops were, even
  // when it started past the end.
  EXPECT_DOUBLE_EQ(channel->position(), 250);
}

// The last case starts at 300 ms, behind the end of the 250 ms tone: play() still gives a channel,
// and it completes after 0 ms.
INSTANTIATE_TEST_SUITE_P(Plays, CompletionTest,
                         ::testing::Values(CompletionCase{0, 0, 250}, CompletionCase{0, 1, 250},
                                           CompletionCase{0, 3, 750}, CompletionCase{100, 2, 300},
                                           CompletionCase{0, -5, 250}, CompletionCase{300, 0, 0}));

TEST_F(SoundFixture, LoopsRestartWithoutAGapAndPositionFollowsTheClock) {
  Ref<Sound> sound = tone(440, 250);
  double start = Clock::now();
  // The largest int serves as an endless loop. The total number of frames then no longer fits in
  // 32 bits.
  Ref<SoundChannel> channel = sound->play(0, 2147483647);
  // Twelve steps of 97 ms make 1164 ms, which crosses the 250 ms loop end four times and samples
  // it at a different phase on each step.
  for (int step = 0; step < 12; ++step) {
    app().advance(97);
    double elapsed = Clock::now() - start;
    // Positions wrap at the loop's end: just short of 250 and 0 are the same moment.
    double off = std::fabs(channel->position() - std::fmod(elapsed, 250));
    // Measures the distance around the loop: 249.99 against 0.01 is 249.98 apart in plain numbers,
    // but only 0.02 across the loop's end.
    EXPECT_LT(std::min(off, 250 - off), 0.05)
        << "position " << channel->position() << " after " << elapsed;
  }
  channel->stop();
}

TEST_F(SoundFixture, StopEndsPlaybackWithoutSoundComplete) {
  Ref<SoundChannel> channel = tone(440, 250)->play();
  auto ends = recordTimes(*channel, SoundChannel::SOUND_COMPLETE);
  app().advance(100);
  channel->stop();
  double stoppedAt = channel->position();
  EXPECT_GT(stoppedAt, 90);
  EXPECT_TRUE(MixerProbe::playing().empty());
  // Runs well past the moment at which the 250 ms tone would have completed. The second stop()
  // must then change nothing.
  app().advance(500);
  channel->stop();
  EXPECT_TRUE(ends->empty());
  EXPECT_EQ(channel->position(), stoppedAt);
}

TEST_F(SoundFixture, AChannelNobodyHoldsStillCompletes) {
  int completed = 0;
  {
    // The block holds the test's only references to the sound and its channel. After it, playback
    // itself has to keep the channel and its listener alive until the end.
    Ref<SoundChannel> channel = tone(440, 100)->play();
    channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                              runtime::fn([&completed](runtime::Value) { ++completed; }));
  }
  app().advance(150);
  EXPECT_EQ(completed, 1);
}

TEST_F(SoundFixture, PlayGivesNullWhenEveryChannelIsBusy) {
  Ref<Sound> sound = tone(440, 100);
  std::vector<Ref<SoundChannel>> channels;
  // Takes every voice the mixer has, so the next play() finds none left.
  for (size_t i = 0; i < Mixer::kMaxVoices; ++i) channels.push_back(sound->play());
  for (const auto& c : channels) ASSERT_TRUE(c);
  EXPECT_FALSE(sound->play());
  // Stopping gives the voice back at once: no frame runs before the next play().
  channels[0]->stop();
  EXPECT_TRUE(sound->play());
}

TEST_F(SoundFixture, SoundTransformIsCopiedOnGetAndOnSet) {
  Ref<Sound> sound = tone(440, 500);
  auto initial = make<SoundTransform>(0.8);
  Ref<SoundChannel> channel = sound->play(0, 0, initial);
  initial->setVolume(0.1);  // copied at play
  ASSERT_EQ(MixerProbe::playing().size(), 1u);
  EXPECT_FLOAT_EQ(MixerProbe::playing()[0].left, 0.8f);

  Ref<SoundTransform> got = channel->soundTransform();
  // Two reads give two objects, so changing one that was read can't reach the channel.
  EXPECT_NE(got, channel->soundTransform());
  got->setVolume(0.3);
  EXPECT_DOUBLE_EQ(channel->soundTransform()->volume(), 0.8);
  EXPECT_FLOAT_EQ(MixerProbe::playing()[0].left, 0.8f);

  channel->setSoundTransform(got);
  // The channel keeps the 0.3 it copied when the transform was assigned; 0.6 is heard only after
  // the next assignment.
  got->setVolume(0.6);
  EXPECT_DOUBLE_EQ(channel->soundTransform()->volume(), 0.3);
  EXPECT_FLOAT_EQ(MixerProbe::playing()[0].left, 0.3f);
  channel->setSoundTransform(got);  // a changed transform applies once assigned again
  EXPECT_FLOAT_EQ(MixerProbe::playing()[0].right, 0.6f);
}

TEST_F(SoundFixture, SoundTransformIsReachableByName) {
  Ref<SoundChannel> channel = tone(440, 500)->play();
  auto transform = runtime::fromValue<Ref<SoundTransform>>(channel->getProperty("soundTransform"));
  ASSERT_TRUE(transform);
  // The property read gave a copy, so the new volume takes effect only when the transform is
  // assigned back below.
  transform->setProperty("volume", 0.25);
  EXPECT_DOUBLE_EQ(transform->getProperty("volume").toNumber(), 0.25);
  channel->setProperty("soundTransform", transform);
  EXPECT_FLOAT_EQ(MixerProbe::playing()[0].left, 0.25f);
  try {
    channel->setSoundTransform(nullptr);
    FAIL() << "null transform accepted";
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->errorID(), 2007);
  }
}

struct PanCase {
  double volume, pan;
  float left, right;
};

TEST(SoundTransformTest, VolumeAndPanGiveTheSideGains) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Panning lowers the far side and leaves the near one alone: volume 1 with pan 0.5 gives left 1
  // × (1 - 0.5) = 0.5 and right 1. A pan of 3 counts as 1 and a NaN pan as 0. A negative, NaN or
  // infinite volume is silence, while a volume of 2 passes through unclamped.
  for (const PanCase& c : std::vector<PanCase>{{1, 0, 1, 1},
                                               {0.5, -1, 0.5, 0},
                                               {1, 0.5, 0.5, 1},
                                               {2, 0, 2, 2},
                                               {1, 3, 0, 1},
                                               {1, nan, 1, 1},
                                               {nan, 0, 0, 0},
                                               {-1, 0, 0, 0},
                                               {inf, 0, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.volume << " " << c.pan);
    Mixer::Gain g = SoundTransform(c.volume, c.pan).gain();
    EXPECT_FLOAT_EQ(g.left, c.left);
    EXPECT_FLOAT_EQ(g.right, c.right);
  }
}

TEST(SoundTransformTest, TheClassConstructsWithDefaults) {
  auto made = runtime::fromValue<Ref<SoundTransform>>(
      runtime::Value(SoundTransform::staticClassInfo().construct()));
  EXPECT_DOUBLE_EQ(made->volume(), 1);
  EXPECT_DOUBLE_EQ(made->pan(), 0);
}

}  // namespace
}  // namespace platform::media
