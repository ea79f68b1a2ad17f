#include "platform/display/ImageCodec.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/app/Application.h"

namespace {

using platform::display::BitmapData;
using platform::display::ImageCodec;
using runtime::Ref;

std::vector<uint8_t> corpusFile(const std::string& name) {
  std::ifstream in(std::string(CLINIC_FUZZ_CORPUS) + "/image/" + name, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << name;
  return {std::istreambuf_iterator<char>(in), {}};
}

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(ImageCodecTest, GifGivesItsFirstFrameOnTheLogicalScreen) {
  // A 6 × 5 screen, a 4 × 3 frame at (1, 1): red, green, blue, then index 0 (transparent), 1, 2.
  for (const char* name : {"seed.gif", "seed-interlaced.gif"}) {
    Ref<BitmapData> image = ImageCodec::decode(corpusFile(name));
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->width(), 6);
    EXPECT_EQ(image->height(), 5);
    EXPECT_EQ(image->getPixel32(0, 0), 0u) << name;
    EXPECT_EQ(image->getPixel32(1, 1), 0xFFFF0000u) << name;
    EXPECT_EQ(image->getPixel32(2, 2), 0xFF00FF00u) << name;
    EXPECT_EQ(image->getPixel32(3, 3), 0xFF0000FFu) << name;
    EXPECT_EQ(image->getPixel32(4, 1), 0u) << name;
    EXPECT_EQ(image->getPixel32(4, 3), 0xFF00FF00u) << name;
    EXPECT_EQ(image->getPixel32(5, 4), 0u) << name;
  }
}

TEST(ImageCodecTest, BaselineAndProgressiveJpegDecodeAlike) {
  Ref<BitmapData> baseline = ImageCodec::decode(corpusFile("seed.jpg"));
  Ref<BitmapData> progressive = ImageCodec::decode(corpusFile("seed-progressive.jpg"));
  ASSERT_TRUE(baseline && progressive);
  EXPECT_EQ(baseline->width(), 16);
  EXPECT_EQ(baseline->height(), 8);
  // Red 200, green rising to the right, blue rising downwards (chroma is subsampled); opaque.
  for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {8, 7}}) {
    uint32_t a = baseline->getPixel32(x, y), b = progressive->getPixel32(x, y);
    EXPECT_EQ(a >> 24, 0xFFu);
    EXPECT_NEAR(int((a >> 16) & 0xFF), 200, 12);
    EXPECT_NEAR(int((a >> 8) & 0xFF), x * 255 / 16, 24);
    EXPECT_NEAR(int(a & 0xFF), y * 255 / 8, 24);
    for (int shift : {16, 8, 0}) EXPECT_NEAR(int((a >> shift) & 0xFF), int((b >> shift) & 0xFF), 4);
  }
}

TEST(ImageCodecTest, DamagedAndOversizedImagesFailFastWithoutTheirMemory) {
  std::vector<uint8_t> truncated = corpusFile("seed.jpg");
  truncated.resize(truncated.size() / 2);
  EXPECT_FALSE(ImageCodec::decode(truncated));
  std::vector<uint8_t> cutGif = corpusFile("seed.gif");
  cutGif.resize(cutGif.size() - 8);
  EXPECT_FALSE(ImageCodec::decode(cutGif));
  // Headers that claim images of gigabytes, and a malformed Huffman table.
  for (const char* name : {"regression-png-20000x20000.png", "regression-gif-screen-65535.gif",
                           "regression-gif-frame-65535.gif", "regression-jpeg-sof-65500.jpg",
                           "regression-jpeg-huffman.jpg"}) {
    std::vector<uint8_t> bytes = corpusFile(name);
    long peakBefore = peakKilobytes();
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ImageCodec::decode(bytes)) << name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << name;
    EXPECT_LT(peakKilobytes() - peakBefore, 64 * 1024) << name;
  }
}

// The same pixels as a decode on the spot, whether the bitmap is used before its background
// decode was handed back (it decodes them itself) or after (it took them without a use).
TEST(ImageCodecTest, ABackgroundDecodeGivesTheSizeAtOnceAndThePixelsEitherWay) {
  auto original = runtime::make<BitmapData>(5, 3, true, 0x80FF8000);
  original->setPixel32(4, 2, 0xFF0000FF);
  const std::vector<uint8_t> png = ImageCodec::encodePng(*original);
  for (bool usedAtOnce : {true, false}) {
    SCOPED_TRACE(usedAtOnce);
    Ref<BitmapData> bitmap = ImageCodec::decodeInBackground(png);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 5);
    EXPECT_EQ(bitmap->height(), 3);
    if (usedAtOnce) {
      EXPECT_EQ(bitmap->getPixel32(4, 2), 0xFF0000FFu);
    }
    for (int frame = 0; frame < 2000 && !bitmap->holdsPixels(); ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the real clock: no waiting
      platform::app::Application::instance().runFrames(1);
    }
    EXPECT_TRUE(bitmap->holdsPixels());
    EXPECT_EQ(bitmap->getPixel32(4, 2), 0xFF0000FFu);
    EXPECT_EQ(bitmap->getPixel32(0, 0), ImageCodec::decode(png)->getPixel32(0, 0));
  }
  // No readable header, or a size no bitmap may have: no bitmap, as with `decode`.
  std::vector<uint8_t> header(png.begin(), png.begin() + 12);
  EXPECT_FALSE(ImageCodec::decodeInBackground(header));
  EXPECT_FALSE(ImageCodec::decodeInBackground(corpusFile("regression-png-20000x20000.png")));
}

}  // namespace
