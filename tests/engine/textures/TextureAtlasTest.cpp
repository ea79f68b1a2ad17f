/*
 * Checks how a texture atlas turns an XML list into named regions and frames, and how it builds
 * textures from them. The textures have no GPU base, as only sizes and coordinates are examined.
 * The cases cover scaling, broken or repeated entries, lookup by prefix, and changing regions by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureAtlas.h"
#include "runtime/core/Error.h"
#include "runtime/formats/XML.h"

namespace {

using engine::textures::ConcreteTexture;
using engine::textures::SubTexture;
using engine::textures::Texture;
using engine::textures::TextureAtlas;
using platform::geom::Rectangle;
using runtime::make;
using runtime::Ref;
using Names = std::vector<std::string>;

Ref<ConcreteTexture> cpuTexture(int w, int h, double scale = 1) {
  return make<ConcreteTexture>(nullptr, "bgra", w, h, false, true, false, scale);
}

// The sheet is 128 by 128 pixels. The document gives pixels, and the scale divides them into
// points.
Ref<TextureAtlas> atlasOf(const std::string& subTextures, double scale = 1) {
  return make<TextureAtlas>(
      cpuTexture(128, 128, scale),
      runtime::XML::parse("<TextureAtlas imagePath='a.png'>" + subTextures + "</TextureAtlas>"));
}

TEST(TextureAtlasTest, RegionsAreScaledToPointsAndFramesNeedAPositiveSize) {
  auto atlas = atlasOf(
      "<SubTexture name='a' x='0' y='0' width='32' height='32'/>"
      "<SubTexture name='framed' x='4' y='4' width='16' height='15' frameX='-2' frameY='-3' "
      "frameWidth='40' frameHeight='40'/>"
      "<SubTexture name='flat' x='0' y='0' width='8' height='8' frameWidth='0' frameHeight='9'/>"
      "<group><SubTexture name='deep' x='0' y='0' width='8' height='8'/></group>",
      2);
  const Rectangle& a = *atlas->getRegion("a");
  // 32 pixels at scale 2 are 16 points; the native width further down stays 32.
  EXPECT_EQ(a.width, 16);
  EXPECT_EQ(atlas->getFrame("a"), nullptr);
  Ref<Texture> texture = atlas->getTexture("a");
  EXPECT_EQ(texture->width(), 16);
  EXPECT_EQ(texture->nativeWidth(), 32);
  const Rectangle& frame = *atlas->getFrame("framed");
  // The frame is scaled like the region: -2 / 2 = -1 and 40 / 2 = 20.
  EXPECT_EQ(frame.x, -1);
  EXPECT_EQ(frame.width, 20);
  // A frame width of 0 means no frame, even though a height is given.
  EXPECT_EQ(atlas->getFrame("flat"), nullptr);
  // Only direct children of the root element are read, so the nested entry is not found.
  EXPECT_EQ(atlas->getRegion("deep"), nullptr);
}

TEST(TextureAtlasTest, BadAttributesGiveNaNAndAnEmptyNameWithoutFailing) {
  auto atlas = atlasOf(
      "<SubTexture y='1' width='x' height='4'/><SubTexture name='b' x='2' "
      "y='0' width='1' height='1'/><SubTexture name='b' x='3' y='0' width='1' "
      "height='1'/>");
  // An entry without a name is filed under the empty one. The absent x and the non-numeric width
  // both become NaN, while the valid height is kept.
  const Rectangle& unnamed = *atlas->getRegion("");
  EXPECT_TRUE(std::isnan(unnamed.x));
  EXPECT_TRUE(std::isnan(unnamed.width));
  EXPECT_EQ(unnamed.height, 4);
  // Of two entries with the same name the later one wins.
  EXPECT_EQ(atlas->getRegion("b")->x, 3);
  EXPECT_EQ(atlas->getTexture("missing"), nullptr);
  EXPECT_THROW(runtime::XML::parse("<TextureAtlas><SubTexture"), runtime::Exception);
  EXPECT_THROW(make<TextureAtlas>(nullptr, runtime::XML::parse("<TextureAtlas/>")),
               runtime::Exception);
}

TEST(TextureAtlasTest, NamesByPrefixAreSortedIgnoringCase) {
  auto atlas = atlasOf(
      "<SubTexture name='walk_B' x='0' y='0' width='1' height='1'/>"
      "<SubTexture name='walk_a' x='1' y='0' width='1' height='1'/>"
      "<SubTexture name='run_a' x='2' y='0' width='1' height='1'/>"
      "<SubTexture name='Walk_c' x='3' y='0' width='1' height='1'/>");
  // The prefix is matched with regard to case, which leaves out "Walk_c", but sorting ignores
  // case: by character code "walk_B" would come before "walk_a".
  EXPECT_EQ(atlas->getNames("walk_"), (Names{"walk_a", "walk_B"}));
  Names withZeta{"zeta"};
  // Names already in the given list are kept and take part in the order: "zeta" was there first
  // and comes out last.
  EXPECT_EQ(atlas->getNames("", withZeta), (Names{"run_a", "walk_a", "walk_B", "Walk_c", "zeta"}));
  std::vector<Ref<Texture>> textures = atlas->getTextures();
  ASSERT_EQ(textures.size(), 4u);
  // The clipping is a fraction of the sheet's width, so multiplying by 128 gives back the x from
  // the document. It identifies each texture: 2 is "run_a", 1 "walk_a", 0 "walk_B" and 3 "Walk_c".
  auto x = [&](int i) { return static_cast<SubTexture&>(*textures[i]).clipping()->x * 128; };
  EXPECT_EQ(x(0), 2);
  EXPECT_EQ(x(1), 1);
  EXPECT_EQ(x(2), 0);
  EXPECT_EQ(x(3), 3);
  // The shared scratch list is empty again, so a second call gives the same.
  EXPECT_EQ(atlas->getTextures().size(), 4u);
}

TEST(TextureAtlasTest, TexturesAreNewObjectsSharingTheFrameAndRegionsCanChange) {
  auto atlas = atlasOf(
      "<SubTexture name='a' x='0' y='0' width='16' height='15' frameX='-2' frameY='-3' "
      "frameWidth='20' frameHeight='20'/>");
  Ref<Texture> first = atlas->getTexture("a"), second = atlas->getTexture("a");
  EXPECT_NE(first, second);
  // Equal references: both textures and the atlas hold the same frame object, so a change to it
  // would show in all of them.
  EXPECT_EQ(first->frameRect(), second->frameRect());
  EXPECT_EQ(first->frameRect(), atlas->getFrame("a"));
  atlas->addRegion("a", make<Rectangle>(0, 0, 4, 4));
  // Adding a region under a name in use replaces it, and as no frame is given the old one is
  // dropped.
  EXPECT_EQ(atlas->getFrame("a"), nullptr);
  atlas->removeRegion("a");
  EXPECT_EQ(atlas->getTexture("a"), nullptr);
  // Removing a name that is already gone must pass without an error.
  atlas->removeRegion("a");
}

}  // namespace
