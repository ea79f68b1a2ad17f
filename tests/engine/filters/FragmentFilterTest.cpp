/*
 * Checks a fragment filter by drawing a small stage and reading its pixels back. The filter used
 * here exchanges red and blue, so the colour at a point shows whether an odd or even number of
 * passes reached it, and its position shows where the result landed. The cases build on a red quad
 * covering 8 to 24 both ways, and cover pass counts, modes with an offset, the cache and refused
 * input.
 */
#include <gtest/gtest.h>

#include "engine/core/RenderSupport.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/filters/FragmentFilterMode.h"
#include "engine/textures/RenderTexture.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/Program3D.h"
#include "runtime/core/Error.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::display::Quad;
using engine::filters::FragmentFilter;
using engine::filters::FragmentFilterMode;
using runtime::make;
using runtime::Ref;

// Swaps red and blue in every pass.
class SwapFilter : public FragmentFilter {
 public:
  explicit SwapFilter(int numPasses = 1) : FragmentFilter(numPasses) {}

 protected:
  void createPrograms() override {
    // The swizzle zyxw exchanges the first and third channels and keeps green and alpha, so a
    // second pass undoes the first.
    program_ = assembleAgal(
        "tex ft0, v0, fs0 <2d, clamp, linear, mipnone>\n"
        "mov oc, ft0.zyxw\n");
  }
  // Sets the program alone; the v0 and fs0 it reads must already be bound by whoever calls this.
  void activate(int, platform::gpu::Context3D& context, engine::textures::Texture&) override {
    context.setProgram(program_);
  }

 private:
  Ref<platform::gpu::Program3D> program_;
};

class FragmentFilterTest : public testkit::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    quad_ = make<Quad>(16, 16, 0xFF0000);
    quad_->setX(8);
    quad_->setY(8);
    root().addChild(quad_.get());
  }

  Ref<Quad> quad_;
};

TEST_F(FragmentFilterTest, PassesAlternateAndCountAsDrawCalls) {
  for (int passes : {1, 2, 3}) {
    auto filter = make<SwapFilter>(passes);
    quad_->setFilter(filter);
    const auto p = drawStage();
    // One or three passes leave the red quad blue, two turn it red again. The second point lies
    // outside the quad and stays black.
    expectNear(pixel(p, 16, 16), passes % 2 ? Rgb{0, 0, 255} : Rgb{255, 0, 0});
    expectNear(pixel(p, 30, 30), {0, 0, 0});
    // Two textures are enough for three passes, because a pass can write into the one that the
    // pass before last used.
    EXPECT_EQ(filter->passTextures().size(), passes < 2 ? 1u : 2u);
    engine_->render();
    // The object's own batch into the first pass texture, then one call per pass.
    EXPECT_EQ(engine_->support().drawCount(), passes + 1) << passes;
    filter->dispose();
  }
}

TEST_F(FragmentFilterTest, ModesOffsetsAndTheCache) {
  auto filter = make<SwapFilter>();
  filter->setMode(FragmentFilterMode::BELOW);
  // Every pass is clipped to the bounds: the margin makes room for the offset.
  filter->setMarginX(16);
  filter->setOffsetX(16);
  quad_->setFilter(filter);
  auto p = drawStage();
  // The shifted result covers x from 24 to 40 and the plain quad 8 to 24, so x = 12 sees the red
  // original and x = 36 the blue copy.
  expectNear(pixel(p, 12, 12), {255, 0, 0});
  expectNear(pixel(p, 36, 12), {0, 0, 255});
  filter->setMode(FragmentFilterMode::REPLACE);
  filter->cache();
  EXPECT_TRUE(filter->isCached());
  p = drawStage();
  // REPLACE leaves the original out, so its place is now black.
  expectNear(pixel(p, 12, 12), {0, 0, 0});
  expectNear(pixel(p, 36, 12), {0, 0, 255});
  // The cache moves with the object and ignores changes inside it.
  quad_->setY(32);
  quad_->setColor(0x00FF00);
  p = drawStage();
  // The picture now spans y from 32 to 48. Green would pass through the swap unchanged, so blue
  // here proves that the picture made from the red quad is still shown.
  expectNear(pixel(p, 36, 40), {0, 0, 255});
  EXPECT_TRUE(filter->passTextures().empty());
  filter->dispose();
}

TEST_F(FragmentFilterTest, RefusesBadInputAndStackedFilters) {
  EXPECT_THROW(make<SwapFilter>(0), runtime::Exception);
  auto filter = make<SwapFilter>();
  EXPECT_THROW(filter->setResolution(0), runtime::Exception);
  // The refused value must not have been stored.
  EXPECT_EQ(filter->resolution(), 1);
  EXPECT_THROW(engine_->stage()->setFilter(filter), runtime::Exception);
  auto loose = make<Quad>(4, 4);
  loose->setFilter(filter);
  // The quad was never added to the display list, and compiling needs an object that is on the
  // stage.
  EXPECT_THROW(filter->compile(*loose), runtime::Exception);
  quad_->setFilter(filter);
  auto texture = make<engine::textures::RenderTexture>(32, 32, false);
  try {
    // The root holds the filtered quad, so this would run a filter while drawing into a texture.
    texture->draw(&root());
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(),
              "It's currently not possible to stack filters! This limitation will be removed in "
              "a future Stage3D version.");
  }
  // The refused draw must leave the render state usable: the same quad still comes out filtered on
  // the stage.
  expectNear(pixel(drawStage(), 16, 16), {0, 0, 255});
  texture->dispose();
  filter->dispose();
}

}  // namespace
