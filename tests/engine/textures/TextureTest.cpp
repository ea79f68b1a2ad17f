/*
 * Checks ATF header parsing and the size, clipping and vertex mapping rules of textures, all
 * without a GPU. The textures come from cpuTexture, and sub-textures and frames are stacked on
 * them. The mapping tests start from vertex data with known corners, let a texture adjust it in
 * place and read single corners back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/textures/AtfData.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureSmoothing.h"
#include "runtime/core/Error.h"

namespace {

using engine::textures::AtfData;
using engine::textures::ConcreteTexture;
using engine::textures::SubTexture;
using engine::textures::Texture;
using platform::geom::Rectangle;
using runtime::ByteArray;
using runtime::make;
using runtime::Ref;

Ref<ByteArray> bytes(std::vector<uint8_t> b) {
  return make<ByteArray>(std::move(b));
}

// A concrete texture without a GPU object: enough for the size and mapping rules.
Ref<ConcreteTexture> cpuTexture(int w, int h, double scale = 1) {
  return make<ConcreteTexture>(nullptr, "bgra", w, h, false, true, false, scale);
}

TEST(AtfDataTest, HeadersOfBothLayoutsAndErrors) {
  EXPECT_TRUE(AtfData::isAtfData(*bytes({'A', 'T', 'F'})));
  EXPECT_FALSE(AtfData::isAtfData(*bytes({'A', 'T'})));
  EXPECT_FALSE(AtfData::isAtfData(*bytes({'a', 't', 'f'})));
  // A 255 at index 6 selects the longer header, whose format is at index 12. The sizes follow as
  // exponents of two: 9 gives 512 and 8 gives 256.
  AtfData newer(bytes({'A', 'T', 'F', 0, 0, 0, 255, 0, 0, 0, 0, 0, 3, 9, 8, 10}));
  EXPECT_EQ(newer.format(), "compressed");
  EXPECT_EQ(newer.width(), 512);
  EXPECT_EQ(newer.height(), 256);
  EXPECT_EQ(newer.numTextures(), 10);
  AtfData older(bytes({'A', 'T', 'F', 0, 0, 0, 4, 5, 5, 1}));
  EXPECT_EQ(older.format(), "compressedAlpha");
  EXPECT_EQ(older.width(), 32);
  EXPECT_THROW(AtfData(bytes({'A', 'T', 'F', 0, 0, 0, 6, 5, 5, 1})), runtime::Exception);
  EXPECT_THROW(AtfData(bytes({'X', 'T', 'F'})), runtime::Exception);
  EXPECT_THROW(AtfData(bytes({'A', 'T', 'F', 0, 0})), runtime::Exception);
}

TEST(SubTextureTest, ClippingNestingAndMapping) {
  // 200 native pixels at scale 2 make a texture 100 wide, and regions use that scaled unit. A
  // region 50 wide therefore covers 100 native pixels.
  auto root = cpuTexture(200, 200, 2);
  auto half = make<SubTexture>(root, make<Rectangle>(0, 0, 50, 25));
  EXPECT_EQ(half->width(), 50);
  EXPECT_EQ(half->nativeWidth(), 100);
  // Nested regions add up: inner starts at 50 + 10 = 60 of 100 and ends at 80, so corner 0 maps to
  // 0.6 and corner 3 to 0.8.
  auto outer = make<SubTexture>(cpuTexture(100, 100), make<Rectangle>(50, 50, 50, 50));
  auto inner = make<SubTexture>(outer, make<Rectangle>(10, 10, 20, 20));
  engine::utils::VertexData data(4);
  data.setTexCoords(3, 1, 1);
  inner->adjustVertexData(data, 0, 4);
  platform::geom::Point p;
  data.getTexCoords(0, p);
  EXPECT_DOUBLE_EQ(p.x, 0.6);
  data.getTexCoords(3, p);
  EXPECT_DOUBLE_EQ(p.y, 0.8);
  std::vector<double> coords(8, 0.0);
  // The stride of 2 skips two values after each pair, so indices 0, 1, 4 and 5 are mapped while 2
  // and 3 stay untouched.
  inner->adjustTexCoords(coords, 0, 2);
  EXPECT_DOUBLE_EQ(coords[4], 0.6);
  EXPECT_DOUBLE_EQ(coords[2], 0.0);
}

TEST(TextureTest, FramesMoveCornersAndNeedQuads) {
  // The top left corner moves by the negated frame origin, (2, 3). The bottom right moves in by 20
  // - 2 - 16 = 2 and 20 - 3 - 15 = 2.
  auto framed = Texture::fromTexture(cpuTexture(16, 15), nullptr, make<Rectangle>(-2, -3, 20, 20));
  engine::utils::VertexData data(4);
  framed->adjustVertexData(data, 0, 4);
  platform::geom::Point p;
  data.getPosition(0, p);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 3);
  data.getPosition(3, p);
  EXPECT_EQ(p.x, -2);
  EXPECT_EQ(p.y, -2);
  engine::utils::VertexData six(6);
  EXPECT_THROW(framed->adjustVertexData(six, 0, 6), runtime::Exception);
  EXPECT_EQ(cpuTexture(8, 8)->frame()->width, 8);
}

TEST(TextureTest, ConcreteTextureScaleAndDisposeWithoutEngine) {
  // A scale of 0 falls back to 1, so the scaled and native sizes agree.
  auto t = cpuTexture(64, 32, 0);
  EXPECT_EQ(t->scale(), 1.0);
  EXPECT_EQ(t->width(), t->nativeWidth());
  // No engine exists here: disposing must not fail on the missing restore listener.
  EXPECT_NO_THROW(t->dispose());
  EXPECT_THROW(Texture::empty(4, 4), runtime::Exception);
  EXPECT_FALSE(engine::textures::TextureSmoothing::isValid("Bilinear"));
}

}  // namespace
