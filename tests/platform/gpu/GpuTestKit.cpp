/*
 * Gives GPU tests one window shared by the suite and a newly requested context for each test.
 * SetUp listens on layer 0 before it requests the context, because awaitContext learns of success
 * only through the created_ count that the listener raises while frames run. A test then binds a
 * quad, draws it and reads pixels back from the back buffer. bindQuad must run before drawQuad,
 * which draws with the index buffer made there.
 */
#include "GpuTestKit.h"

#include <cstdlib>

#include "engine/agal/AgalAssembler.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/events/ErrorEvent.h"

namespace gputest {

using namespace platform::gpu;

runtime::Ref<GpuWindow> GpuTest::window_;

void GpuTest::SetUpTestSuite() {
  // The final 0 keeps a driver that the environment has already chosen.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::app::Clock::setVirtual(true);
  window_ = GpuWindow::open(kSize, kSize, "gpu tests", false);
}

void GpuTest::TearDownTestSuite() {
  window_ = nullptr;
}

void GpuTest::SetUp() {
  stage_ = window_->stage3Ds()[0];
  // The layer outlives each test, and the listeners below capture the fixture; left in place, they
  // would call a destroyed one.
  stage_->removeAllEventListeners();
  stage_->addEventListener(Stage3D::CONTEXT3D_CREATE,
                           runtime::fn([this](runtime::Value) { ++created_; }));
  stage_->addEventListener("error", runtime::fn([this](runtime::Value e) {
                             ++errors_;
                             lastErrorId_ = e.as<platform::events::ErrorEvent>()->errorID();
                           }));
  stage_->requestContext3D("auto", "baseline");
  context_ = awaitContext();
  ASSERT_TRUE(context_);
  context_->configureBackBuffer(kSize, kSize, 0, false);
}

runtime::Ref<Context3D> GpuTest::awaitContext(int turns) {
  // Only a creation reported during this call counts; after `turns` frames without one the result
  // is null.
  int before = created_;
  for (int i = 0; i < turns && created_ == before; ++i)
    platform::app::Application::instance().runFrames(1);
  return created_ > before ? stage_->context3D() : nullptr;
}

runtime::Ref<Program3D> GpuTest::program(const std::string& vertex, const std::string& fragment,
                                         uint32_t version) {
  engine::agal::AgalAssembler assembler;
  auto p = assembler.assemble2(*context_, version, vertex, fragment);
  EXPECT_EQ(assembler.error(), "");
  return p;
}

void GpuTest::bindQuad(double left, double top, double right, double bottom) {
  const double data[] = {left, top,    0, 0, right, top,    1, 0,
                         left, bottom, 0, 1, right, bottom, 1, 1};
  // Two triangles share the edge from the top right (1) to the bottom left (2).
  const uint32_t order[] = {0, 1, 2, 1, 3, 2};
  quad_ = context_->createVertexBuffer(4, 4);
  quad_->uploadFromVector(std::span<const double>(data), 0, 4);
  indices_ = context_->createIndexBuffer(6);
  indices_->uploadFromVector(std::span<const uint32_t>(order), 0, 6);
  context_->setVertexBufferAt(0, quad_, 0, "float2");
  context_->setVertexBufferAt(1, quad_, 2, "float2");
}

void GpuTest::drawQuad() {
  context_->drawTriangles(*indices_);
}

Rgba GpuTest::pixel(int x, int y) {
  std::vector<uint8_t> bgra(kSize * kSize * 4);
  context_->drawToBitmapData(bgra.data(), kSize, kSize, kSize * 4);
  // Rows run from the top without padding, so pixel (1, 2) starts at byte (2 * 64 + 1) * 4 = 516.
  // The bytes are B, G, R, A and are reordered for Rgba; x and y must lie in 0..63.
  const uint8_t* p = bgra.data() + (y * kSize + x) * 4;
  return {p[2], p[1], p[0], p[3]};
}

void GpuTest::expectNear(const Rgba& actual, const Rgba& expected, int tolerance) {
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
}

void GpuTest::setIdentity(int firstRegister) {
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  context_->setProgramConstantsFromMatrix("vertex", firstRegister,
                                          std::span<const double, 16>(identity), true);
}

}  // namespace gputest
