/*
 * Checks drawing display objects into a texture by showing that texture on the stage and probing
 * its pixels. Without persistence each draw or bundle starts from an empty picture; with it,
 * drawings add up while the texture switches between two bases. Comparing the base before and
 * after a draw makes that switch visible.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/RenderTexture.h"
#include "runtime/core/Error.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::display::Image;
using engine::display::Quad;
using engine::textures::RenderTexture;
using runtime::make;
using runtime::Ref;

class RenderTextureTest : public testkit::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The red quad covers x from 0 to 8 and the green one 16 to 24. They never overlap, so one
    // probe inside each tells whether it was drawn.
    a_ = make<Quad>(8, 8, 0xFF0000);
    b_ = make<Quad>(8, 8, 0x00FF00);
    b_->setX(16);
  }

  // The stage with the texture shown at the top left.
  std::vector<uint8_t> show(const Ref<RenderTexture>& texture) {
    // Removes the image of an earlier call, so that only the given texture is on show.
    root().removeChildren();
    root().addChild(make<Image>(texture).get());
    return drawStage();
  }

  bool hasA(const std::vector<uint8_t>& p) { return pixel(p, 4, 4)[0] > 200; }
  bool hasB(const std::vector<uint8_t>& p) { return pixel(p, 20, 4)[1] > 200; }

  Ref<Quad> a_, b_;
};

TEST_F(RenderTextureTest, NonPersistentShowsOnlyTheLastBundle) {
  auto texture = make<RenderTexture>(32, 32, false);
  auto* base = texture->base();
  texture->draw(a_.get());
  texture->draw(b_.get());
  auto p = show(texture);
  EXPECT_FALSE(hasA(p));
  EXPECT_TRUE(hasB(p));
  // The two draws now count as one, so the second no longer wipes out the first.
  texture->drawBundled([&] {
    texture->draw(a_.get());
    texture->draw(b_.get());
  });
  p = show(texture);
  EXPECT_TRUE(hasA(p) && hasB(p));
  EXPECT_EQ(texture->base(), base);
  texture->dispose();
}

TEST_F(RenderTextureTest, PersistentAccumulatesSwapsAndClears) {
  auto texture = make<RenderTexture>(32, 32, true);
  EXPECT_TRUE(texture->isPersistent());
  auto* base = texture->base();
  texture->draw(nullptr);
  // Drawing null does nothing, not even a switch of the base.
  EXPECT_EQ(texture->base(), base);
  texture->draw(a_.get());
  EXPECT_NE(texture->base(), base);
  texture->draw(b_.get());
  // The second draw switches back to the first base, and the red quad must have been carried
  // across.
  EXPECT_EQ(texture->base(), base);
  auto p = show(texture);
  EXPECT_TRUE(hasA(p) && hasB(p));
  texture->clear();
  texture->draw(b_.get());
  p = show(texture);
  EXPECT_FALSE(hasA(p));
  EXPECT_TRUE(hasB(p));
  texture->dispose();
}

TEST_F(RenderTextureTest, MatrixAlphaAndTheRequestedRegion) {
  // 20 × 20 of a 32 × 32 GPU texture: nothing lands beyond the requested region.
  auto texture = make<RenderTexture>(20, 20, false);
  // Enlarges the 8 by 8 quad to 32 by 32, so that it would reach past the requested 20 by 20.
  platform::geom::Matrix matrix(4, 0, 0, 4, 0, 0);
  texture->draw(a_.get(), &matrix, 0.5);
  // Shows the root texture in full, since the render texture itself would hide what lies beyond
  // 20.
  root().addChild(make<Image>(Ref<engine::textures::Texture>(texture->root())).get());
  auto p = drawStage();
  // Half of 255 over black is about 128.
  expectNear(pixel(p, 10, 10), {128, 0, 0});
  expectNear(pixel(p, 24, 10), {0, 0, 0});
  texture->dispose();
}

TEST_F(RenderTextureTest, AnErrorInTheBlockClosesTheBundle) {
  auto texture = make<RenderTexture>(32, 32, false);
  // The exception has to reach the caller, and the bundle still has to be closed on the way out;
  // the draw below would otherwise count as part of it.
  EXPECT_THROW(texture->drawBundled([&] {
    texture->draw(a_.get());
    throw std::runtime_error("block failed");
  }),
               std::runtime_error);
  texture->draw(b_.get());
  auto p = show(texture);
  EXPECT_TRUE(hasB(p));
  texture->dispose();
}

}  // namespace
