/*
 * Gives each engine test a fresh engine on a small offscreen window that the whole suite shares.
 * The suite opens the window once; SetUp builds a native stage and an engine on the window's first
 * Stage3D and runs frames until the root exists, and TearDown disposes of the engine. Tests then
 * draw the stage to a byte buffer and compare single pixels.
 */
#include "testkit/EngineFixture.h"

#include <cstdlib>

#include "engine/display/Stage.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"

// The factory lets the engine create the root from the class info passed in SetUp.
RUNTIME_DEFINE_CLASS(testkit::Root, "testkit::Root", c.base<engine::display::Sprite>().factory<>())

namespace testkit {

runtime::Ref<platform::gpu::GpuWindow> EngineFixture::window_;

void EngineFixture::SetUpTestSuite() {
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::app::Clock::setVirtual(true);
  window_ = platform::gpu::GpuWindow::open(kSize, kSize, "engine tests", false);
}

void EngineFixture::TearDownTestSuite() {
  window_ = nullptr;
}

void EngineFixture::SetUp() {
  engine::core::Engine::setHandleLostContext(true);
  nativeStage_ = runtime::make<platform::app::NativeStage>(kSize, kSize);
  nativeStage_->setColor(0x000000);
  stage3D_ = window_->stage3Ds()[0];
  engine_ = runtime::make<engine::core::Engine>(&Root::staticClassInfo(), nativeStage_, nullptr,
                                                stage3D_);
  runUntil([&] { return engine_->root() != nullptr; });
  ASSERT_NE(engine_->root(), nullptr);
}

void EngineFixture::TearDown() {
  engine_->dispose();
  engine_ = nullptr;
}

void EngineFixture::runFrame() {
  platform::app::Application::instance().runFrames(1);
}

std::vector<uint8_t> EngineFixture::drawStage() const {
  return engine_->stage()->drawToBitmapData();
}

EngineFixture::Rgb EngineFixture::pixel(const std::vector<uint8_t>& bgra, int x, int y) {
  const Rgba p = pixelWithAlpha(bgra, x, y);
  return {p[0], p[1], p[2]};
}

EngineFixture::Rgba EngineFixture::pixelWithAlpha(const std::vector<uint8_t>& bgra, int x, int y,
                                                  int width) {
  // Four bytes a pixel, row by row: (3, 2) at width 64 starts at byte 524. Blue comes first, so
  // the return swaps it with red.
  const uint8_t* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
  return {p[2], p[1], p[0], p[3]};
}

void EngineFixture::expectNear(const Rgb& actual, const Rgb& expected, int tolerance) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

}  // namespace testkit
