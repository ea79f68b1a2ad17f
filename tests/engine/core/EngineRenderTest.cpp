/*
 * Builds a small display tree, renders it through a real engine and checks the result in two ways:
 * colours read back at chosen points and the number of draw calls. The same scene is drawn again
 * after a lost GPU context to show that textures and programs come back. Other tests cover engine
 * settings, the rejection of bad shader text, the split of quad batches, and the registry that
 * assembles a named program when it is first asked for. The fixture supplies the engine, its root
 * and the pixel helpers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/core/TestPicture.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/app/NativeStage.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/GpuWindow.h"
#include "platform/gpu/Program3D.h"
#include "platform/gpu/Stage3D.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::core::Engine;
using engine::display::Image;
using engine::display::Quad;
using engine::display::Sprite;
using runtime::make;
using runtime::Ref;

// buildScene() and expectScene() belong together: the sample points are worked out by hand from
// the positions in the scene, so moving an object means moving its points too.
class EngineRenderTest : public testkit::EngineFixture {
 protected:
  // Red, a clipped white square, a scaled green quad about its pivot, half-transparent blue and
  // two images of one yellow texture.
  void buildScene() {
    // The local references end with this method, so from then on the tree alone keeps these
    // objects alive.
    auto red = make<Quad>(32, 32, 0xFF0000);
    root().addChild(red.get());
    auto clip = make<Sprite>();
    // The clip leaves white at 0..16 on both axes. Red stays visible beside and below it, which
    // the points (24, 8) and (8, 24) check.
    clip->setClipRect(make<platform::geom::Rectangle>(0, 0, 16, 16));
    clip->addChild(make<Quad>(32, 32, 0xFFFFFF).get());
    root().addChild(clip.get());
    auto scaled = make<Sprite>();
    scaled->setX(48);
    scaled->setY(16);
    scaled->setScaleX(2);
    scaled->setScaleY(2);
    // Half a turn about the pivot maps the square onto itself. With the pivot at its middle and a
    // scale of 2, the 16 × 16 quad covers x 32..64 and y 0..32, so an error in pivot, scale or
    // rotation would shift it off the sample points.
    scaled->setRotation(std::numbers::pi);
    auto green = make<Quad>(16, 16, 0x00FF00);
    green->setPivotX(8);
    green->setPivotY(8);
    scaled->addChild(green.get());
    root().addChild(scaled.get());
    auto blue = make<Quad>(32, 32, 0x0000FF);
    blue->setY(32);
    // Over the black stage this gives 0.5 × 255 = 127.5, which expectScene() looks for as 128.
    blue->setAlpha(0.5);
    root().addChild(blue.get());
    auto yellow = make<platform::display::BitmapData>(4, 4, true, 0xFFFFFF00);
    texture_ = engine::textures::Texture::fromBitmapData(yellow, false);
    for (int i = 0; i < 2; ++i) {
      auto image = make<Image>(texture_);
      // The 4 × 4 texture is scaled to 16 × 16, so the images cover 32..48 and 48..64 on both axes
      // and touch at one corner.
      image->setX(32 + 16 * i);
      image->setY(32 + 16 * i);
      image->setScaleX(4);
      image->setScaleY(4);
      root().addChild(image.get());
    }
  }

  void expectScene(const std::vector<uint8_t>& p) {
    expectNear(pixel(p, 8, 8), {255, 255, 255});
    expectNear(pixel(p, 24, 8), {255, 0, 0});
    expectNear(pixel(p, 8, 24), {255, 0, 0});
    expectNear(pixel(p, 40, 8), {0, 255, 0});
    expectNear(pixel(p, 60, 30), {0, 255, 0});
    expectNear(pixel(p, 16, 48), {0, 0, 128});
    expectNear(pixel(p, 40, 40), {255, 255, 0});
    expectNear(pixel(p, 56, 56), {255, 255, 0});
    // This point is right of the first image and above the second, so the black stage must show
    // through.
    expectNear(pixel(p, 56, 40), {0, 0, 0});
  }

  // Both images use this one texture, which is what lets them share a draw call.
  Ref<engine::textures::Texture> texture_;
};

TEST_F(EngineRenderTest, DrawsNestedTreeWithBatchedImages) {
  buildScene();
  engine_->render();
  // Red; the clipped white; green and blue together; both images of one texture together.
  EXPECT_EQ(engine_->support().drawCount(), 4);
  expectScene(engine_->stage()->drawToBitmapData());
}

TEST_F(EngineRenderTest, LostContextRestoresTexturesAndDrawsTheSamePixels) {
  buildScene();
  // No render() call comes first: drawToBitmapData() draws the tree itself.
  const std::vector<uint8_t> before = engine_->stage()->drawToBitmapData();
  // Kept for comparing addresses and not dereferenced after the loss.
  platform::gpu::Context3D* lost = engine_->instanceContext();
  stage3D_->loseContext();
  // The new context arrives while frames run, not inside loseContext(), so the test has to wait
  // for the pointer to change before it draws again.
  runUntil([&] { return engine_->instanceContext() != lost; });
  ASSERT_NE(engine_->instanceContext(), lost);
  EXPECT_TRUE(engine_->hasProgram(engine::display::QuadBatch::QUAD_PROGRAM_NAME));
  const std::vector<uint8_t> after = engine_->stage()->drawToBitmapData();
  expectScene(after);
  // Stricter than expectScene(): the two pictures must match byte for byte, with no tolerance.
  EXPECT_EQ(before, after);
}

TEST_F(EngineRenderTest, RootComesAfterTheContextAndSettingsAreLockedWhileCurrent) {
  EXPECT_EQ(engine_->stage()->getChildAt(0), engine_->root());
  EXPECT_EQ(Engine::current(), engine_.get());
  EXPECT_EQ(engine_->backBufferWidth(), kSize);
  try {
    // If the setter does not throw, FAIL() records a failure and leaves the test. The catch block
    // then checks the exact message, which EXPECT_THROW could not do.
    Engine::setHandleLostContext(false);
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(),
              "'handleLostContext' must be set before Engine instance is created");
  }
}

TEST_F(EngineRenderTest, AssembleAgalRefusesBadShaderText) {
  EXPECT_THROW(engine::core::RenderSupport::assembleAgal("bogus op, va0", "mov oc, v0\n"),
               runtime::Exception);
  // An empty vertex source is refused as well. The fragment source is the same valid one in both
  // calls, so the vertex half must cause the exception.
  EXPECT_THROW(engine::core::RenderSupport::assembleAgal("", "mov oc, v0\n"), runtime::Exception);
}

TEST_F(EngineRenderTest, TestPictureDrawsSomething) {
  // The fixture's engine is disposed first, because the test picture starts another one on the
  // same native stage and Stage3D.
  engine_->dispose();
  engine_ = engine::core::TestPicture::start(nativeStage_, stage3D_);
  // The root is null until start-up has finished, so frames must run before anything can be drawn.
  runUntil([&] { return engine_->root() != nullptr; });
  platform::app::Application::instance().runFrames(2);
  const std::vector<uint8_t> p = engine_->stage()->drawToBitmapData();
  expectNear(pixel(p, 2, kSize - 2), {0x2A, 0x3F, 0x5F});
  EXPECT_GT(engine_->support().drawCount(), 0);
}

}  // namespace

namespace {

TEST_F(EngineRenderTest, BatchesSplitOnPremultipliedModeAndBlendMode) {
  auto batch = make<engine::display::QuadBatch>();
  auto pma = make<Quad>(4, 4, 0xFF0000, true);
  batch->addQuad(*pma);
  using engine::display::BlendModeId;
  constexpr auto bilinear = engine::textures::Smoothing::BILINEAR;
  // The batch holds one premultiplied, untextured quad. A further quad with the same settings fits
  // in; changing just the premultiplied flag, or just the blend mode, calls for a new batch.
  EXPECT_FALSE(batch->isStateChange(true, 1.0, nullptr, bilinear, BlendModeId::AUTO, 1, true));
  EXPECT_TRUE(batch->isStateChange(true, 1.0, nullptr, bilinear, BlendModeId::AUTO, 1, false));
  EXPECT_TRUE(batch->isStateChange(true, 1.0, nullptr, bilinear, BlendModeId::ADD, 1, true));
  auto straight = make<Quad>(4, 4, 0x00FF00, false);
  root().addChild(pma.get());
  root().addChild(straight.get());
  engine_->render();
  // Neither quad has a texture and their colours alone would not split them, so the second draw
  // call comes from the premultiplied flag.
  EXPECT_EQ(engine_->support().drawCount(), 2);
  batch->dispose();
}

TEST_F(EngineRenderTest, ProgramSourcesAreAssembledOnFirstUseAndReplaceable) {
  const char* vertex = "m44 op, va0, vc1 \nmul v0, va1, vc0 \n";
  const char* fragment = "mov oc, v0 \n";
  // The broken vertex source is accepted here and the name counts as known. The error surfaces in
  // getProgram(), where assembly happens.
  engine_->registerProgramSource("test.lazy", "not a shader", fragment);  // nothing assembled yet
  EXPECT_TRUE(engine_->hasProgram("test.lazy"));
  EXPECT_THROW(engine_->getProgram("test.lazy"), runtime::Exception);
  engine_->registerProgramSource("test.lazy", vertex, fragment);
  Ref<platform::gpu::Program3D> first = engine_->getProgram("test.lazy");
  ASSERT_TRUE(first);
  // The second request returns the cached program instead of assembling it again.
  EXPECT_EQ(engine_->getProgram("test.lazy"), first);
  // Registering a name again disposes its cached program even when the sources are unchanged. The
  // reference in first keeps the old object readable, and also keeps its address from being
  // reused, so the inequality below is meaningful.
  engine_->registerProgramSource("test.lazy", vertex, fragment);
  EXPECT_TRUE(first->isDisposed());
  EXPECT_NE(engine_->getProgram("test.lazy"), first);
  engine_->deleteProgram("test.lazy");
  EXPECT_FALSE(engine_->hasProgram("test.lazy"));
}

}  // namespace
