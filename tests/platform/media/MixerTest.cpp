#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <thread>

#include "platform/media/MixerProbe.h"
#include "platform/media/SoundFixture.h"

namespace platform::media {
namespace {

using runtime::make;
using runtime::Ref;

// A decoded sound of the given samples (exact in 16 bits), interleaved for `channels`.
std::shared_ptr<const SoundData> pcmOf(std::vector<float> samples, int channels = 1) {
  PcmBuffer pcm;
  pcm.channels = channels;
  for (float s : samples) pcm.samples.push_back(static_cast<int16_t>(s * 32768));
  return SoundData::fromPcm(std::move(pcm));
}

std::vector<float> left(const std::vector<float>& stereo) {
  std::vector<float> out;
  for (size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

std::vector<float> mixStereo(Mixer& mixer, size_t frames) {
  std::vector<float> out(frames * 2);
  mixer.mix(out.data(), frames);
  return out;
}

std::vector<float> mix(Mixer& mixer, size_t frames) {
  return left(mixStereo(mixer, frames));
}

std::vector<uint32_t> finished(Mixer& mixer) {
  std::vector<uint32_t> done;
  mixer.takeFinished(done);
  return done;
}

TEST(MixerTest, LoopsJoinWithoutAGapAndFinishOnce) {
  Mixer mixer;
  uint32_t id = mixer.add(pcmOf({0, 0.125f, 0.25f, 0.375f, 0.5f}), 2, 3, {});
  EXPECT_EQ(mix(mixer, 12), (std::vector<float>{0.25f, 0.375f, 0.5f, 0.25f, 0.375f, 0.5f, 0.25f,
                                                0.375f, 0.5f, 0, 0, 0}));
  EXPECT_EQ(finished(mixer), std::vector<uint32_t>{id});
  EXPECT_TRUE(finished(mixer).empty());
  EXPECT_FALSE(mixer.frameOf(id));
}

TEST(MixerTest, MonoPlaysOnBothSidesAndStereoKeepsItsSidesApart) {
  Mixer mixer;
  mixer.add(pcmOf({0.25f, 0.25f}), 0, 1, {});
  mixer.add(pcmOf({0.125f, -0.25f, 0, 0.25f}, 2), 0, 1, {});
  EXPECT_EQ(mixStereo(mixer, 3), (std::vector<float>{0.375f, 0, 0.25f, 0.5f, 0, 0}));
}

TEST(MixerTest, AStartPastTheEndFinishesAtOnce) {
  Mixer mixer;
  uint32_t id = mixer.add(pcmOf({0.5f, 0.5f}), 7, 4, {});
  EXPECT_EQ(finished(mixer), std::vector<uint32_t>{id});
}

TEST(MixerTest, AGainChangeGlidesOverTheRampWithoutAJump) {
  Mixer mixer;
  uint32_t id = mixer.add(pcmOf(std::vector<float>(4000, 0.5f)), 0, 1, {});
  mix(mixer, 10);
  mixer.setGain(id, {0, 0});
  std::vector<float> out = mix(mixer, GainRamp::kFrames + 10);
  for (size_t i = 1; i < out.size(); ++i) {
    EXPECT_LE(std::fabs(out[i] - out[i - 1]), 0.5f / GainRamp::kFrames * 1.01f) << i;
  }
  EXPECT_GT(out[0], 0.49f);
  EXPECT_EQ(out[GainRamp::kFrames - 1], 0);
}

// A streamed sound plays and loops as the same sound decoded whole, from its start (the game's
// music loops) or from inside it: its first run exactly, the repetitions after the decoder's
// seek back to within 1e-3 (below -60 dB, nothing a child hears; there is no click).
TEST(MixerTest, AStreamedSoundPlaysAndLoopsLikeTheDecodedOne) {
  std::vector<uint8_t> mp3 = ToneMp3::encode(440, 150);
  auto decoded = SoundData::fromMp3(mp3);
  auto streamed = SoundData::fromMp3(mp3, 0);
  ASSERT_TRUE(decoded->pcm());
  ASSERT_FALSE(streamed->pcm());
  EXPECT_EQ(streamed->frames(), decoded->frames());
  for (size_t start : {0, 1000}) {
    SCOPED_TRACE(start);
    const size_t firstRun = decoded->frames() - start, plays = 3;
    const size_t frames = firstRun * plays + 500;
    Mixer a, b;
    a.add(decoded, start, plays, {});
    b.add(streamed, start, plays, {});
    std::vector<float> fromDecoded = mixStereo(a, frames), fromStreamed = mixStereo(b, frames);
    for (size_t i = 0; i < fromDecoded.size(); ++i) {
      const float tolerance = i < firstRun * Mixer::kOutputChannels ? 0 : 1e-3f;
      ASSERT_NEAR(fromStreamed[i], fromDecoded[i], tolerance) << i;
    }
    EXPECT_EQ(finished(a).size(), 1u);
    EXPECT_EQ(finished(b).size(), 1u);
  }
}

// The audio thread mixes looping streamed voices, decoding their chunks with the lock let go,
// while the main thread starts, re-gains, reads and stops them: none goes while it decodes.
TEST(MixerTest, StreamedVoicesComeAndGoWhileTheAudioThreadMixes) {
  auto streamed = SoundData::fromMp3(ToneMp3::encode(440, 150), 0);
  Mixer mixer;
  std::atomic<bool> stop = false;
  std::atomic<size_t> mixes = 0;
  std::thread audio([&] {
    std::vector<float> out(1024 * Mixer::kOutputChannels);
    for (; !stop; ++mixes) mixer.mix(out.data(), 1024);
  });
  // The rounds overlap the mixing: they start once it runs and go on until it has mixed a while.
  while (mixes.load() == 0) std::this_thread::yield();
  const size_t started = mixes.load();
  std::deque<uint32_t> playing;
  for (size_t round = 0; round < 300 || mixes.load() < started + 50; ++round) {
    playing.push_back(mixer.add(streamed, round * 37 % streamed->frames(), 1'000'000, {}));
    mixer.setGain(playing.back(), {0.5f, 0.5f});
    EXPECT_TRUE(mixer.frameOf(playing.front()));
    if (playing.size() > 8) {
      mixer.remove(playing.front());
      playing.pop_front();
    }
  }
  stop = true;
  audio.join();
  EXPECT_EQ(mixer.voices().size(), playing.size());
}

TEST(MixerTest, SoftClipPassesQuietSamplesAndNeverExceedsFullScale) {
  for (float x : {0.0f, 0.25f, -0.5f, Mixer::kKnee}) EXPECT_EQ(Mixer::softClip(x), x);
  float previous = Mixer::kKnee;
  for (float x = Mixer::kKnee + 0.01f; x < 20; x += 0.01f) {
    float y = Mixer::softClip(x);
    EXPECT_GE(y, previous);
    EXPECT_LE(y, 1.0f);
    EXPECT_EQ(Mixer::softClip(-x), -y);
    previous = y;
  }
  EXPECT_GT(Mixer::softClip(4), 0.99f);
}

TEST(MixerTest, OnlyThirtyTwoVoicesPlayAtOnce) {
  Mixer mixer;
  auto pcm = pcmOf({0.1f});
  for (size_t i = 0; i < Mixer::kMaxVoices; ++i) ASSERT_NE(mixer.add(pcm, 0, 1, {}), 0u);
  EXPECT_EQ(mixer.add(pcm, 0, 1, {}), 0u);
  mixer.remove(1);
  EXPECT_NE(mixer.add(pcm, 0, 1, {}), 0u);
}

// What the sink mixed for `play` over `ms`, the recording starting as the sounds start.
template <class Play>
std::vector<float> record(double ms, Play play) {
  MixerProbe::startRecording();
  play();
  app::Application::instance().advance(ms);
  return left(MixerProbe::stopRecording());
}

TEST_F(SoundFixture, TwoChannelsMixToTheSumOfTheirTones) {
  Ref<Sound> low = tone(440, 500);
  Ref<Sound> high = tone(660, 500);
  std::vector<float> both = record(200, [&] {
    low->play();
    high->play();
  });
  ASSERT_GE(both.size(), 8820u);
  double worst = 0;
  for (int f = 0; f < 8820; ++f) {
    double expected = ToneMp3::sample(440, 0.25, f) + ToneMp3::sample(660, 0.25, f);
    worst = std::max(worst, std::fabs(both[f] - expected));
  }
  EXPECT_LT(worst, 0.05);

  SoundMixer::stopAll();
  std::vector<float> lowOnly = record(200, [&] { low->play(); });
  SoundMixer::stopAll();
  std::vector<float> highOnly = record(200, [&] { high->play(); });
  for (int f = 0; f < 8820; ++f) ASSERT_NEAR(both[f], lowOnly[f] + highOnly[f], 1e-6) << f;
}

TEST_F(SoundFixture, ALoopedToneIsOneContinuousTone) {
  // 100 ms of 1 kHz is exactly 100 cycles, so the loop continues the sine seamlessly.
  Ref<Sound> sound = tone(1000, 100);
  std::vector<float> out = record(300, [&] { sound->play(0, 3); });
  ASSERT_GE(out.size(), 13230u);
  double worst = 0;
  for (int f = 0; f < 13230; ++f)
    worst = std::max(worst, std::fabs(out[f] - ToneMp3::sample(1000, 0.25, f)));
  EXPECT_LT(worst, 0.05);
}

TEST_F(SoundFixture, LevelsAboveOneStayWithinFullScale) {
  Ref<Sound> sound = tone(440, 300, 0.5);
  std::vector<float> out = record(200, [&] { sound->play(0, 0, make<SoundTransform>(3)); });
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.95f);
}

// With the real clock the mixer feeds the SDL device (the dummy driver under CTest), or a sink
// paced by real time when no device opens; either way a sound reports its end on the main thread.
TEST_F(SoundFixture, UnderTheRealClockASoundPlaysOutAndCompletes) {
  Ref<Sound> sound = tone(440, 50);
  app::Clock::setVirtual(false);
  Ref<SoundChannel> channel = sound->play();
  bool completed = false;
  channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                            runtime::fn([&](runtime::Value) { completed = true; }));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!completed && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    app().runFrame();
  }
  app::Clock::setVirtual(true);
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace platform::media
