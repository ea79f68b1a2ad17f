#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/gpu/Context3D.h"
#include "platform/gpu/GpuWindow.h"
#include "platform/gpu/IndexBuffer3D.h"
#include "platform/gpu/Program3D.h"
#include "platform/gpu/Stage3D.h"
#include "platform/gpu/VertexBuffer3D.h"

namespace gputest {

// Premultiplied RGBA of one pixel, 0..255.
using Rgba = std::array<int, 4>;

constexpr int kSize = 64;

// One offscreen window for the suite; each test gets a fresh context on layer 0 with a 64 × 64
// back buffer.
class GpuTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // Runs loop turns until the layer reports a new context (or `turns` pass).
  runtime::Ref<platform::gpu::Context3D> awaitContext(int turns = 3);
  runtime::Ref<platform::gpu::Program3D> program(const std::string& vertex,
                                                 const std::string& fragment, uint32_t version = 1);
  // A quad of four vertices (x, y, u, v) spanning the clip rectangle (left, top)-(right, bottom),
  // bound as va0 (position) and va1 (u, v); uv (0, 0) is the top-left corner.
  void bindQuad(double left = -1, double top = 1, double right = 1, double bottom = -1);
  void drawQuad();
  Rgba pixel(int x, int y);
  static void expectNear(const Rgba& actual, const Rgba& expected, int tolerance = 2);
  // An identity matrix for `m44 op, va0, vc0`.
  void setIdentity(int firstRegister = 0);

  static runtime::Ref<platform::gpu::GpuWindow> window_;
  runtime::Ref<platform::gpu::Stage3D> stage_;
  runtime::Ref<platform::gpu::Context3D> context_;
  runtime::Ref<platform::gpu::VertexBuffer3D> quad_;
  runtime::Ref<platform::gpu::IndexBuffer3D> indices_;
  int created_ = 0;
  int errors_ = 0;
  int lastErrorId_ = 0;
};

}  // namespace gputest
