/*
 * Checks a container that shows its children through the pixels of another display object. The
 * fixture puts a red 64-point square in the container and prepares a two-square checker as the
 * mask; tests then change mask, inversion or placement and sample the drawn stage. Red means the
 * child is visible and black means it is masked out or lies beyond the mask's texture area.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/extensions/PixelMaskDisplayObject.h"
#include "runtime/core/Error.h"
#include "runtime/core/Function.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::display::Quad;
using engine::display::Sprite;
using engine::extensions::PixelMaskDisplayObject;
using runtime::make;
using runtime::Ref;

class PixelMaskDisplayObjectTest : public testkit::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    container_ = make<PixelMaskDisplayObject>();
    child_ = make<Quad>(64, 64, 0xFF0000);
    container_->addChild(child_.get());
    root().addChild(container_.get());
    // Two white squares on a diagonal: pixels in the top-left and bottom-right quarters of
    // its 32 × 32 area.
    checker_ = make<Sprite>();
    checker_->addChild(make<Quad>(16, 16).get());
    auto second = make<Quad>(16, 16);
    second->setX(16);
    second->setY(16);
    checker_->addChild(second.get());
  }

  // Red or black at each point.
  void expectRed(const std::vector<uint8_t>& p, std::vector<std::pair<int, int>> red,
                 std::vector<std::pair<int, int>> black) {
    // The trace names the sampled point, since a failure inside this shared helper would not show
    // which one it was.
    for (auto [x, y] : red) {
      SCOPED_TRACE(testing::Message() << "red at " << x << "," << y);
      expectNear(pixel(p, x, y), {255, 0, 0});
    }
    for (auto [x, y] : black) {
      SCOPED_TRACE(testing::Message() << "black at " << x << "," << y);
      expectNear(pixel(p, x, y), {0, 0, 0});
    }
  }

  Ref<PixelMaskDisplayObject> container_;
  Ref<Quad> child_;
  Ref<Sprite> checker_;
};

TEST_F(PixelMaskDisplayObjectTest, ShowsChildrenOnlyWhereTheMaskHasPixels) {
  // Without a mask the child is drawn whole.
  expectRed(drawStage(), {{8, 8}, {40, 40}, {24, 8}}, {});
  container_->setMask(checker_.get());
  expectRed(drawStage(), {{8, 8}, {24, 24}}, {{24, 8}, {8, 24}, {40, 40}, {8, 40}});
  container_->setInverted(true);
  EXPECT_TRUE(container_->inverted());
  // Inversion swaps the quarters only inside the 32-point mask area; (40, 40) lies beyond it and
  // stays black.
  expectRed(drawStage(), {{24, 8}, {8, 24}}, {{8, 8}, {24, 24}, {40, 40}});
  container_->setInverted(false);
  expectRed(drawStage(), {{8, 8}, {24, 24}}, {{24, 8}});
  container_->setMask(nullptr);
  expectRed(drawStage(), {{8, 8}, {24, 8}, {40, 40}}, {});
}

TEST_F(PixelMaskDisplayObjectTest, InvertedWithoutAMaskAppliesToTheNextMask) {
  // The flag is stored without visible effect until a mask is set.
  container_->setInverted(true);
  expectRed(drawStage(), {{24, 8}, {40, 40}}, {});
  container_->setMask(checker_.get());
  expectRed(drawStage(), {{24, 8}}, {{8, 8}, {40, 40}});
}

TEST_F(PixelMaskDisplayObjectTest, MaskAlphaWeightsTheChildren) {
  auto soft = make<Quad>(32, 32);
  soft->setAlpha(0.5);
  container_->setMask(soft.get());
  // Half of 255 is 127.5, hence about 128.
  expectNear(pixel(drawStage(), 8, 8), {128, 0, 0});
}

TEST_F(PixelMaskDisplayObjectTest, TexturesTakeTheMaskSizeInWholePointsFromTheOrigin) {
  // The visible area ends near 20 across and 10 down.
  container_->setMask(make<Quad>(20.7, 10.2).get());
  expectRed(drawStage(), {{19, 5}, {5, 9}}, {{21, 5}, {5, 11}});
  auto placed = make<Quad>(20, 20);
  placed->setX(10);
  placed->setY(10);
  container_->setMask(placed.get());
  // The texture is 20 points wide and starts at the origin, not at the mask's position. Only 10 to
  // 20 is therefore shown, and (25, 15) is black although the quad covers it.
  expectRed(drawStage(), {{15, 15}, {19, 19}}, {{5, 5}, {25, 15}, {15, 25}});
}

TEST_F(PixelMaskDisplayObjectTest, TheCompositeFollowsTheContainersPlacement) {
  container_->setMask(checker_.get());
  container_->setX(16);
  container_->setScaleY(2);
  // A stage point maps back to (x - 16, y / 2): (40, 60) becomes (24, 30) in the second square,
  // while (24, 40) becomes (8, 20), where the mask is empty.
  expectRed(drawStage(), {{24, 8}, {24, 24}, {40, 40}, {40, 60}}, {{8, 8}, {40, 8}, {24, 40}});
}

TEST_F(PixelMaskDisplayObjectTest, AMaskWithoutAreaIsRefused) {
  container_->setMask(checker_.get());
  try {
    container_->setMask(make<Quad>(0, 20).get());
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->name(), "Error");
    EXPECT_EQ(e.error()->message(), "Mask must have dimensions. Current dimensions are 0x20.");
  }
  // The earlier mask is gone after the refusal, so the children appear whole.
  expectRed(drawStage(), {{24, 8}, {40, 40}}, {});
}

TEST_F(PixelMaskDisplayObjectTest, ALostContextRebuildsTheTextures) {
  container_->setMask(checker_.get());
  auto* lost = engine_->instanceContext();
  stage3D_->loseContext();
  runUntil([&] { return engine_->instanceContext() != lost; });
  ASSERT_NE(engine_->instanceContext(), lost);
  // The mask set before the loss still applies, without being set again.
  expectRed(drawStage(), {{8, 8}, {24, 24}}, {{24, 8}, {40, 40}});
}

TEST_F(PixelMaskDisplayObjectTest, DisposeReleasesChildrenButNotTheMask) {
  container_->setMask(checker_.get());
  auto listener = runtime::fn([] {});
  child_->addEventListener("custom", listener);
  checker_->addEventListener("custom", listener);
  container_->removeFromParent();
  container_->dispose();
  // Disposing the container removes the child's listeners, whereas the mask keeps its own and
  // remains usable by its owner.
  EXPECT_FALSE(child_->hasEventListener("custom"));
  EXPECT_TRUE(checker_->hasEventListener("custom"));
  // A second call must pass without an error.
  container_->dispose();
}

}  // namespace
