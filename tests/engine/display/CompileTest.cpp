/*
 * Checks how QuadBatch::compile turns a display tree into batches, and that a flattened sprite
 * draws like the live one. Most tests build a small tree, compile it into a vector the caller
 * owns, and read quad counts, blend modes and bounds back from it. What one call leaves in that
 * vector is the input of the next, since compile reuses batches. The flatten test compares the
 * pixels returned by drawStage instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/BlendMode.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"
#include "runtime/core/Error.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::display::BlendMode;
using engine::display::Image;
using engine::display::Quad;
using engine::display::QuadBatch;
using engine::display::Sprite;
using runtime::make;
using runtime::Ref;
using Batches = std::vector<Ref<QuadBatch>>;

class CompileTest : public testkit::EngineFixture {
 protected:
  // Three images of one texture, in a sprite.
  Ref<Sprite> images() {
    auto bitmap = make<platform::display::BitmapData>(4, 4, true, 0xFF00FFFF);
    texture_ = engine::textures::Texture::fromBitmapData(bitmap, false);
    auto sprite = make<Sprite>();
    for (int i = 0; i < 3; ++i) {
      auto image = make<Image>(texture_);
      // The images start at x = 0, 10 and 20 and are 4 wide, so they do not overlap.
      image->setX(10.0 * i);
      sprite->addChild(image.get());
    }
    return sprite;
  }

  Ref<engine::textures::Texture> texture_;
};

TEST_F(CompileTest, ImagesOfOneTextureShareABatchAndSurplusBatchesAreDisposed) {
  Batches batches;
  // One batch is enough for three images of one texture, so three of these four are surplus.
  for (int i = 0; i < 4; ++i) batches.push_back(make<QuadBatch>());
  Ref<QuadBatch> first = batches[0];
  auto sprite = images();
  QuadBatch::compile(*sprite, batches);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0], first);
  EXPECT_EQ(batches[0]->numQuads(), 3);
  // An empty tree still leaves one batch, emptied of its three earlier quads.
  QuadBatch::compile(*make<Sprite>(), batches);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0]->numQuads(), 0);
}

TEST_F(CompileTest, InvisibleChildrenAddNothingAndBlendModesSplit) {
  auto sprite = make<Sprite>();
  sprite->setBlendMode(BlendMode::NORMAL);
  sprite->setX(50);
  // The temporary Ref ends with this statement; the quad lives on through its parent.
  sprite->addChild(make<Quad>(4, 4).get());
  auto hidden = make<Quad>(4, 4);
  hidden->setAlpha(0);
  sprite->addChild(hidden.get());
  auto added = make<Sprite>();
  added->setBlendMode(BlendMode::ADD);
  added->setX(10);
  added->addChild(make<Quad>(4, 4).get());
  added->addChild(make<Quad>(4, 4).get());
  sprite->addChild(added.get());
  Batches batches;
  QuadBatch::compile(*sprite, batches);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0]->numQuads(), 1);
  EXPECT_EQ(batches[1]->numQuads(), 2);
  EXPECT_EQ(batches[1]->blendMode(), BlendMode::ADD);
  // The root's own x stays out, the child's is in.
  EXPECT_EQ(batches[0]->getBounds(batches[0].get())->x, 0);
  EXPECT_EQ(batches[1]->getBounds(batches[1].get())->x, 10);
}

TEST_F(CompileTest, FlattenedSpriteDrawsTheSamePixelsAsTheLiveOne) {
  auto sprite = images();
  auto red = make<Quad>(8, 8, 0xFF0000);
  red->setY(20);
  red->setRotation(0.3);
  red->setAlpha(0.5);
  sprite->addChild(red.get());
  sprite->setY(8);
  root().addChild(sprite.get());
  const std::vector<uint8_t> live = drawStage();
  sprite->flatten();
  EXPECT_TRUE(sprite->isFlattened());
  EXPECT_EQ(drawStage(), live);
  // Changes inside are not shown until flattened again; its own placement is.
  red->setVisible(false);
  EXPECT_EQ(drawStage(), live);
  sprite->unflatten();
  // The red quad was hidden while flattened, so the live tree now draws without it.
  EXPECT_NE(drawStage(), live);
}

TEST_F(CompileTest, UnsupportedObjectsAreRefused) {
  class Plain : public engine::display::DisplayObject {};
  auto sprite = make<Sprite>();
  sprite->addChild(make<Plain>().get());
  Batches batches;
  try {
    QuadBatch::compile(*sprite, batches);
    // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
    FAIL();
  } catch (const runtime::Exception& e) {
    // rfind with position 0 can match just at the start, which makes this a prefix test.
    EXPECT_EQ(e.error()->message().rfind("Unsupported display object: ", 0), 0u);
  }
}

}  // namespace
