#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "platform/app/NativeStage.h"
#include "platform/gpu/GpuWindow.h"
#include "platform/gpu/Stage3D.h"

namespace testkit {

// A root the tests fill.
class Root : public engine::display::Sprite {
  RUNTIME_CLASS
};

// An engine on the real GL path (offscreen window) with a 64 × 64 black stage and an empty root.
class EngineFixture : public ::testing::Test {
 protected:
  using Rgba = std::array<int, 4>;
  using Rgb = std::array<int, 3>;
  static constexpr int kSize = 64;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Runs loop frames until `done` or ten frames have passed.
  template <class F>
  void runUntil(F done) {
    for (int i = 0; i < 10 && !done(); ++i) runFrame();
  }
  static void runFrame();

  engine::display::Sprite& root() {
    return *static_cast<engine::display::Sprite*>(engine_->root());
  }
  std::vector<uint8_t> drawStage() const;
  static Rgb pixel(const std::vector<uint8_t>& bgra, int x, int y);
  static Rgba pixelWithAlpha(const std::vector<uint8_t>& bgra, int x, int y, int width = kSize);
  static void expectNear(const Rgb& actual, const Rgb& expected, int tolerance = 3);

  static runtime::Ref<platform::gpu::GpuWindow> window_;
  runtime::Ref<platform::app::NativeStage> nativeStage_;
  runtime::Ref<platform::gpu::Stage3D> stage3D_;
  runtime::Ref<engine::core::Engine> engine_;
};

}  // namespace testkit
