#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/media/Mp3Decoder.h"
#include "platform/media/PcmBuffer.h"
#include "platform/media/SoundData.h"
#include "sound/Loudness.h"

namespace assetgen::sound {
namespace {

using platform::media::Mp3Decoder;
using platform::media::PcmBuffer;
using platform::media::SoundData;

std::vector<uint8_t> mp3Of(const std::string& name) {
  const auto file = std::filesystem::path(ASSETGEN_OUT) / "assets/audio" / (name + ".mp3");
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::shared_ptr<const PcmBuffer> decoded(const std::string& name) {
  return Mp3Decoder::decode(mp3Of(name));
}

float at(const PcmBuffer& pcm, size_t frame) {
  return pcm.at(frame, 0);
}

struct Expected {
  const char* name;
  double level;  // the volume the game plays it at
  double minSeconds;
  double maxSeconds;
};

TEST(GeneratedSoundTest, SoundsHaveTheirLengthAndOneLoudness) {
  const Expected table[] = {
      {"Doctor_muzikike", 1, 30, 40},  // the themes hold 30 s of music before they loop
      {"P_fonas", 1, 30, 40},
      {"R_kauliuku_muzika", 1, 30, 40},
      {"P_plojimai", 1, 2, 3},
      {"P_reakcijos_thank_you", 1, 0.2, 1.5},
      {"P_reakcijos_juokas", 1, 0.1, 0.6},
      {"G_Lagaminas_atsidaro", 2, 0.1, 0.6},
      {"D_bakterijos_sprogsta_03", 3, 0.1, 1},
      {"R_kojyciu_muzikike", 1, 4, 4.96},
      {"paimti servetele mix2", 1, 0.1, 1},
      {"K_termometras_up", 1.5, 0.3, 1},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    const auto pcm = decoded(e.name);
    EXPECT_GE(pcm->lengthMs(), e.minSeconds * 1000);
    EXPECT_LE(pcm->lengthMs(), e.maxSeconds * 1000);
    const double target = Loudness::kTargetDb - 20 * std::log10(e.level);
    std::vector<float> samples;
    for (int16_t s : pcm->samples) samples.push_back(s * PcmBuffer::kScale);
    EXPECT_NEAR(Loudness::measure(samples, PcmBuffer::kRate, pcm->channels), target, 1.5);
  }
}

// The game keeps its sounds small: one channel, and the long music streamed.
TEST(GeneratedSoundTest, SoundsAreMonoAndTheMusicLoopsStream) {
  for (const char* name :
       {"Doctor_muzikike", "P_fonas", "R_kauliuku_muzika", "P_plojimai", "click"}) {
    SCOPED_TRACE(name);
    auto data = SoundData::fromMp3(mp3Of(name));
    EXPECT_EQ(data->channels(), 1);
    EXPECT_EQ(data->pcm() == nullptr, data->lengthMs() > 20000);
  }
}

// Loops decode to exactly the samples rendered (the encoder's delay and padding are trimmed) and
// run from their last sample into their first without a click.
TEST(GeneratedSoundTest, LoopsJoinWithoutAGap) {
  const struct {
    const char* name;
    size_t frames;
  } loops[] = {
      {"Doctor_muzikike", 1512000},    // 64 beats at 112 bpm
      {"P_fonas", 1512000},            // 48 beats at 84 bpm
      {"R_kauliuku_muzika", 1344000},  // 64 beats at 126 bpm
      {"sirse_sound", 88200},
      {"K_purskiklis_ilgas", 88200},
      {"D_graztukas01_balina", 88200},
      {"click", 44100},
  };
  for (const auto& loop : loops) {
    SCOPED_TRACE(loop.name);
    const auto pcm = decoded(loop.name);
    ASSERT_EQ(pcm->frames(), loop.frames);
    // Streamed, the loop has the same exact length before it plays.
    EXPECT_EQ(SoundData::fromMp3(mp3Of(loop.name), 0)->frames(), loop.frames);
    double steps = 0;
    for (size_t i = 1; i < pcm->frames(); ++i) steps += std::pow(at(*pcm, i) - at(*pcm, i - 1), 2);
    const double typical = std::sqrt(steps / static_cast<double>(pcm->frames()));
    EXPECT_LE(std::fabs(at(*pcm, 0) - at(*pcm, pcm->frames() - 1)), 6 * typical + 0.002);
  }
}

// A theme that plays for minutes must not come back on itself before its loop ends: shifted by any
// whole number of bars short of its length, the music matches itself far less than a repeat
// would (a repeated phrase correlates near 1; drums and shared chords alone stay well below).
TEST(GeneratedSoundTest, ThemesDoNotRepeatWithinTheirLoop) {
  const struct {
    const char* name;
    int bars;  // of four beats
  } themes[] = {{"Doctor_muzikike", 16}, {"P_fonas", 12}, {"R_kauliuku_muzika", 16}};
  for (const auto& theme : themes) {
    SCOPED_TRACE(theme.name);
    const auto pcm = decoded(theme.name);
    const size_t n = pcm->frames();
    ASSERT_EQ(n % static_cast<size_t>(theme.bars), 0u) << "the loop holds whole bars";
    double energy = 0;
    for (size_t i = 0; i < n; ++i) energy += std::pow(at(*pcm, i), 2);
    for (int shift = 1; shift < theme.bars; ++shift) {
      const size_t lag = n / static_cast<size_t>(theme.bars) * static_cast<size_t>(shift);
      double match = 0;
      for (size_t i = 0; i < n; ++i) match += at(*pcm, i) * at(*pcm, (i + lag) % n);
      EXPECT_LT(match / energy, 0.6) << "shifted by " << shift << " bars";
    }
  }
}

}  // namespace
}  // namespace assetgen::sound
