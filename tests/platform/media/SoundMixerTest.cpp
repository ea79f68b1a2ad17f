/*
 * Checks the controls of SoundMixer that act on all sounds together: the master transform,
 * stopAll() and the playback mode. The effects are read from the gains of the running voices and
 * from recorded output, under the virtual clock. These settings are static and outlive a test. The
 * fixture's TearDown resets the transform, but a test that changes the mode has to put it back
 * itself.
 */
#include <algorithm>
#include <cmath>

#include "platform/media/AudioPlaybackMode.h"
#include "platform/media/MixerProbe.h"
#include "platform/media/SoundFixture.h"
#include "runtime/core/Error.h"

namespace platform::media {
namespace {

using runtime::make;
using runtime::Ref;

// The largest absolute sample from index `from` on, or 0 if there is none. Recordings are
// interleaved stereo, so skipping n frames takes a `from` of 2 * n.
float peak(const std::vector<float>& samples, size_t from = 0) {
  float p = 0;
  for (size_t i = from; i < samples.size(); ++i) p = std::max(p, std::fabs(samples[i]));
  return p;
}

TEST_F(SoundFixture, MasterTransformMutesEverythingAndLiftsTheMute) {
  Ref<Sound> sound = tone(440, 1000);
  Ref<SoundChannel> a = sound->play(0, 0, make<SoundTransform>(0.5));
  Ref<SoundChannel> b = sound->play();
  auto ends = recordTimes(*a, SoundChannel::SOUND_COMPLETE);
  app().advance(100);

  MixerProbe::startRecording();
  // Recording is already on, so the glide down to silence is part of what gets checked.
  SoundMixer::setSoundTransform(make<SoundTransform>(0));
  app().advance(100);
  std::vector<float> muted = MixerProbe::stopRecording();
  for (const auto& v : MixerProbe::playing()) {
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.right, 0);
  }
  // The gain glides down instead of jumping, then stays silent.
  EXPECT_GT(peak(std::vector<float>(muted.begin(), muted.begin() + 2 * 16)), 0.1f);
  // Two samples per frame: this skips the whole ramp, after which the output must be exactly 0.
  EXPECT_EQ(peak(muted, 2 * GainRamp::kFrames), 0);

  SoundMixer::setSoundTransform(make<SoundTransform>(1));
  // No time has passed since the mute was lifted, so these are the gains the voices are heading
  // for. Each is the channel's volume times the master's: 0.5 × 1 and 1 × 1.
  auto playing = MixerProbe::playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_FLOAT_EQ(playing[0].left, 0.5f);
  EXPECT_FLOAT_EQ(playing[1].left, 1);
  MixerProbe::startRecording();
  app().advance(100);
  EXPECT_GT(peak(MixerProbe::stopRecording(), 2 * GainRamp::kFrames), 0.3f);  // 0.25 × (1 + 0.5)

  // 100 + 100 + 100 + 800 = 1100 ms have now passed, more than the tone's 1000 ms.
  app().advance(800);  // muting did not hold time back
  EXPECT_EQ(ends->size(), 1u);
}

TEST_F(SoundFixture, MasterTransformIsCopiedOnGetAndOnSet) {
  Ref<SoundTransform> got = SoundMixer::soundTransform();
  got->setVolume(0.2);
  EXPECT_DOUBLE_EQ(SoundMixer::soundTransform()->volume(), 1);
  SoundMixer::setSoundTransform(got);
  got->setVolume(0.9);
  EXPECT_DOUBLE_EQ(SoundMixer::soundTransform()->volume(), 0.2);
  // The refused null leaves the master at 0.2, as the read by name below shows.
  EXPECT_THROW(SoundMixer::setSoundTransform(nullptr), runtime::Exception);
  auto byName = SoundMixer::staticClassInfo().findStaticProperty("soundTransform");
  ASSERT_TRUE(byName);
  EXPECT_DOUBLE_EQ(runtime::fromValue<Ref<SoundTransform>>(byName->get(nullptr))->volume(), 0.2);
}

TEST_F(SoundFixture, StopAllStopsEveryChannelWithoutSoundComplete) {
  Ref<Sound> sound = tone(440, 200);
  Ref<SoundChannel> a = sound->play();
  Ref<SoundChannel> b = sound->play(0, 5);
  auto endsA = recordTimes(*a, SoundChannel::SOUND_COMPLETE);
  auto endsB = recordTimes(*b, SoundChannel::SOUND_COMPLETE);
  app().advance(50);
  SoundMixer::stopAll();
  EXPECT_TRUE(MixerProbe::playing().empty());
  // The longer sound would have lasted 5 × 200 = 1000 ms, so both ends would have been reported by
  // now.
  app().advance(1500);
  EXPECT_TRUE(endsA->empty());
  EXPECT_TRUE(endsB->empty());
}

TEST_F(SoundFixture, AudioPlaybackModeTakesOnlyTheKnownModes) {
  EXPECT_EQ(SoundMixer::audioPlaybackMode(), AudioPlaybackMode::MEDIA);
  SoundMixer::setAudioPlaybackMode(AudioPlaybackMode::AMBIENT);
  EXPECT_EQ(SoundMixer::audioPlaybackMode(), "ambient");
  try {
    SoundMixer::setAudioPlaybackMode("loud");
    FAIL() << "unknown mode accepted";
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->name(), "ArgumentError");
    EXPECT_EQ(e.error()->errorID(), 2008);
  }
  EXPECT_EQ(SoundMixer::audioPlaybackMode(), "ambient");
  // The fixture doesn't reset the mode, and this test itself expects to find MEDIA at its start.
  SoundMixer::setAudioPlaybackMode(AudioPlaybackMode::MEDIA);
}

}  // namespace
}  // namespace platform::media
