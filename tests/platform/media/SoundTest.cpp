/*
 * Checks how Sound takes in mp3 data, from a ByteArray or from a file, and what it reports
 * afterwards. Loading from bytes works inside the call and throws on bad input; loading from a
 * file reports by an event at the next frame. In both cases the length must be known without
 * playing. The test data are tones from ToneMp3, some of them cut, framed or replaced by other
 * bytes.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/events/IOErrorEvent.h"
#include "platform/media/MixerProbe.h"
#include "platform/media/SoundFixture.h"
#include "runtime/core/Error.h"

namespace platform::media {
namespace {

using runtime::ByteArray;
using runtime::make;
using runtime::Ref;

Ref<ByteArray> bytesOf(std::vector<uint8_t> bytes) {
  return make<ByteArray>(std::move(bytes));
}

// An exception may carry no error object. The empty name then makes the comparison fail instead of
// dereferencing null.
std::string errorName(const runtime::Exception& e) {
  return e.error() ? e.error()->name() : "";
}

class SoundLengthTest : public SoundFixture, public ::testing::WithParamInterface<double> {};

TEST_P(SoundLengthTest, LengthIsExactBeforeTheFirstPlay) {
  double ms = GetParam();
  Ref<Sound> sound = tone(440, ms);
  // Lengths are whole frames, rounded as ToneMp3::encode rounds them. At 44100 Hz, 37 ms is 1631.7
  // frames, so 1632 are encoded and the length is about 37.007 ms.
  double frames = std::round(ms * PcmBuffer::kRate / 1000);
  EXPECT_DOUBLE_EQ(sound->length(), frames * 1000 / PcmBuffer::kRate);
}

// The 5 ms tone has 221 frames, less than a single mp3 frame holds, so its length is right only if
// the encoder's padding is taken off.
INSTANTIATE_TEST_SUITE_P(Durations, SoundLengthTest, ::testing::Values(1000.0, 250.0, 37.0, 5.0));

// The first play streams from the mp3 while the sound is decoded in the background; the plays
// after it use the decoded frames. A child hears no difference, and the length stays exact.
TEST_F(SoundFixture, TheFirstPlayAndTheLaterOnesSoundTheSame) {
  Ref<Sound> sound = tone(440, 100);
  const double length = sound->length();
  std::vector<std::vector<float>> heard;
  for (int play = 0; play < 3; ++play) {
    MixerProbe::startRecording();
    // Two plays of 100 ms end within the 250 ms advanced below, so no round runs into the next
    // one's recording.
    ASSERT_TRUE(sound->play(0, 2));
    app().advance(250);
    heard.push_back(MixerProbe::stopRecording());
    EXPECT_DOUBLE_EQ(sound->length(), length);
  }
  ASSERT_GT(heard[0].size(), 0u);
  // The tone itself is heard (amplitude 0.25), not a silence three times alike.
  float loudest = 0;
  for (float sample : heard[0]) loudest = std::max(loudest, std::fabs(sample));
  EXPECT_GT(loudest, 0.2f);
  for (int play : {1, 2}) {
    // The virtual clock makes every recording equally long, so samples can be compared index by
    // index.
    ASSERT_EQ(heard[play].size(), heard[0].size());
    float largest = 0;
    for (size_t i = 0; i < heard[0].size(); ++i) {
      largest = std::max(largest, std::fabs(heard[play][i] - heard[0][i]));
    }
    // Not exact equality, because repetitions of a streamed sound may differ slightly after the
    // decoder's seek back.
    EXPECT_LT(largest, 1e-3f) << "play " << play;
  }
}

TEST_F(SoundFixture, OtherSampleRatesAreResampledToTheSameLength) {
  auto bytes = bytesOf(ToneMp3::encode(440, 1000, 0.25, 22050));
  auto sound = make<Sound>();
  sound->loadCompressedDataFromByteArray(bytes, bytes->length());
  // Resampling may shift the end a little; 1 ms is about 44 frames at 44100 Hz.
  EXPECT_NEAR(sound->length(), 1000, 1);
}

TEST_F(SoundFixture, LoadingFromBytesReadsFromThePositionAndMovesPastThem) {
  std::vector<uint8_t> mp3 = ToneMp3::encode(440, 100);
  // Three foreign bytes in front and one behind show that the load begins at the position and
  // takes only the length it is given.
  std::vector<uint8_t> framed{1, 2, 3};
  framed.insert(framed.end(), mp3.begin(), mp3.end());
  framed.push_back(9);
  auto bytes = bytesOf(framed);
  bytes->setPosition(3);
  auto sound = make<Sound>();
  sound->loadCompressedDataFromByteArray(bytes, static_cast<uint32_t>(mp3.size()));
  // The position stops right after the mp3 data, so the trailing 9 is the next byte to read.
  EXPECT_EQ(bytes->position(), 3 + mp3.size());
  EXPECT_EQ(sound->bytesTotal(), mp3.size());
  EXPECT_DOUBLE_EQ(sound->length(), 100);
}

TEST_F(SoundFixture, BadByteArgumentsRaiseClearErrors) {
  auto sound = make<Sound>();
  try {
    sound->loadCompressedDataFromByteArray(nullptr, 10);
    FAIL() << "null bytes were accepted";
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(errorName(e), "TypeError");
    EXPECT_EQ(e.error()->errorID(), 2007);
  }
  try {
    // Three bytes can't supply the ten asked for. The call must say so and not try to decode what
    // is there.
    sound->loadCompressedDataFromByteArray(bytesOf({1, 2, 3}), 10);
    FAIL() << "a length past the end was accepted";
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(errorName(e), "EOFError");
    EXPECT_EQ(e.error()->errorID(), 2030);
  }
}

struct CorruptCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

// Free-format frames of 13 bytes, each claiming 576 samples: 8 s of audio in 1.4 KB, far more
// than any mp3 bitrate carries. Crafted streams like it kept the decoder busy for many seconds.
const std::string kOverlongStream =
    std::string(CLINIC_FUZZ_CORPUS) + "/mp3/regression-free-format-8s-in-1k.mp3";

// Reads the whole file unchanged; binary mode prevents line-end translation. A file that can't be
// opened gives an empty vector.
std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<CorruptCase> corruptCases() {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "this is not an mp3 file; ";
  std::vector<uint8_t> header = ToneMp3::encode(440, 100);
  // Leaves just the 4 bytes of the first frame header: a valid beginning with no audio behind it.
  header.resize(4);
  return {{"empty", {}},
          {"text", std::vector<uint8_t>(text.begin(), text.end())},
          {"zeros", std::vector<uint8_t>(4096, 0)},
          {"header only", header},
          {"more audio than its size carries", fileBytes(kOverlongStream)}};
}

TEST_F(SoundFixture, CorruptDataRaisesIOErrorAndKeepsWhatTheSoundHeld) {
  for (const CorruptCase& c : corruptCases()) {
    SCOPED_TRACE(c.name);
    auto bytes = bytesOf(c.bytes);
    auto fresh = make<Sound>();
    try {
      fresh->loadCompressedDataFromByteArray(bytes, bytes->length());
      FAIL() << "corrupt data decoded";
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(errorName(e), "IOError");
    }
    // After a failed load a new sound is still empty: its length is 0 and play() gives null
    // instead of a channel.
    EXPECT_EQ(fresh->length(), 0);
    EXPECT_FALSE(fresh->play());

    Ref<Sound> loaded = tone(440, 100);
    // The first attempt may have moved the position. Without the rewind the second could fail for
    // lack of bytes and not for their content.
    bytes->setPosition(0);
    EXPECT_THROW(loaded->loadCompressedDataFromByteArray(bytes, bytes->length()),
                 runtime::Exception);
    // The failed load must not have replaced the 100 ms tone that was there before.
    EXPECT_DOUBLE_EQ(loaded->length(), 100);
  }
}

class SoundFileTest : public SoundFixture {
 protected:
  // Writes a file into the test temp directory and returns its path, replacing an earlier file of
  // the same name. The stream is a temporary, so it is closed and flushed before the path is
  // returned.
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = ::testing::TempDir() + "/media_" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // The events the sound dispatches for loading `path`, checked to arrive only after the call.
  std::vector<Ref<events::Event>> load(Sound& sound, const std::string& path) {
    // The listener shares ownership of the list, so it stays valid for as long as the sound holds
    // the listener.
    auto seen = std::make_shared<std::vector<Ref<events::Event>>>();
    auto record = runtime::fn([seen](Ref<events::Event> e) { seen->push_back(e); });
    sound.addEventListener(events::Event::COMPLETE, record);
    sound.addEventListener(events::IOErrorEvent::IO_ERROR, record);
    sound.load(path);
    // An EXPECT, because googletest's ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_TRUE(seen->empty()) << "reported inside the call";
    app().runFrames(1);
    sound.removeAllEventListeners();  // the recorded events refer back to the sound
    return *seen;
  }
};

TEST_F(SoundFileTest, AFileLoadsAndCompletesAtTheNextFrame) {
  auto sound = make<Sound>();
  auto events = load(*sound, write("tone.mp3", ToneMp3::encode(440, 250)));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]->type(), "complete");
  EXPECT_DOUBLE_EQ(sound->length(), 250);
}

TEST_F(SoundFileTest, AMissingOrCorruptFileGivesAnIOErrorEvent) {
  std::string text = "not an mp3 at all, just some words in a file";
  // A missing file, a file without mp3 data and the overlong stream must all end in one event,
  // never in an exception out of load().
  for (const std::string& path :
       {::testing::TempDir() + "/media_missing.mp3",
        write("corrupt.mp3", std::vector<uint8_t>(text.begin(), text.end())), kOverlongStream}) {
    SCOPED_TRACE(path);
    auto sound = make<Sound>();
    auto events = load(*sound, path);
    ASSERT_EQ(events.size(), 1u);
    auto* error = dynamic_cast<events::IOErrorEvent*>(events[0].get());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->type(), "ioError");
    EXPECT_FALSE(error->text().empty());
    EXPECT_EQ(sound->length(), 0);
  }
}

}  // namespace
}  // namespace platform::media
