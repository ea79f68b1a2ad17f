#pragma once

#include <cstdint>
#include <optional>

#include "LaunchOptions.h"
#include "engine/core/Engine.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuWindow.h"
#include "platform/input/InputScript.h"
#include "platform/input/SdlInput.h"

// Opens the window (or the offscreen one), joins the native display list, input and GPU layers
// to the application's loop and runs it. Until the game takes over it shows a test picture: the
// engine's test root with a native sprite over it.
class Launcher {
 public:
  static constexpr uint32_t kClearColor = 0x3366CC;   // the window behind the GPU layers
  static constexpr uint32_t kSpriteColor = 0xFF8800;  // the native sprite, a disc at top left

  explicit Launcher(LaunchOptions options);
  ~Launcher();
  // Opens the window and joins everything to the loop without running it (benchmarks drive the
  // frames themselves).
  void start();
  // Starts, then runs until the frame limit or the window closes; the application's exit code.
  int run();
  bool headless() const { return headless_; }

 private:
  void openWindow();
  void showTestPicture();
  void onPresent();
  void onFrameEnd();

  LaunchOptions options_;
  bool headless_;
  runtime::Ref<platform::gpu::GpuWindow> window_;
  std::optional<platform::input::SdlInput> input_;
  std::optional<platform::input::InputScript> script_;
  double startTime_ = 0;
  runtime::Ref<engine::core::Engine> engine_;
  uint32_t presentHook_ = 0;
  int framesDone_ = 0;
  uint64_t overlayVersion_ = 0;  // of the native stage's picture last uploaded
  std::vector<uint32_t> hooks_;
};
