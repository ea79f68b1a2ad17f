#pragma once

#include <cstdint>
#include <optional>

#include "LaunchOptions.h"
#include "clinic/shell/Main.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuWindow.h"
#include "platform/input/InputScript.h"
#include "platform/input/SdlInput.h"

// Opens the window (or the offscreen one), joins the native display list, input and GPU layers
// to the application's loop, puts the game's document class on the native stage and runs it.
class Launcher {
 public:
  explicit Launcher(LaunchOptions options);
  ~Launcher();
  // Everything up to the loop: window, input, the game on the native stage.
  void start();
  // Starts and runs until the frame limit or the window closes; the application's exit code.
  int run();
  // The picture of the next presented frame goes to `path` as PNG.
  void screenshot(const std::string& path) { screenshotPath_ = path; }
  clinic::shell::Main* main() const { return main_.get(); }
  bool headless() const { return headless_; }

 private:
  void openWindow();
  void startGame();
  void onPresent();
  void onFrameEnd();

  LaunchOptions options_;
  bool headless_;
  runtime::Ref<platform::gpu::GpuWindow> window_;
  std::optional<platform::input::SdlInput> input_;
  std::optional<platform::input::InputScript> script_;
  double startTime_ = 0;
  runtime::Ref<clinic::shell::Main> main_;
  uint32_t presentHook_ = 0;
  int framesDone_ = 0;
  uint64_t overlayVersion_ = 0;  // of the native stage's picture last uploaded
  std::vector<uint32_t> hooks_;
  std::string screenshotPath_;
};
