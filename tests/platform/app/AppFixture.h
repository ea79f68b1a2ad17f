#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/app/Timeouts.h"

// Virtual time, and everything a test adds to the shared application taken away again.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::app::Clock::setVirtual(true); }
  void TearDown() override {
    for (uint32_t id : hooks) app.removePhaseHook(id);
    for (uint32_t id : timers) platform::app::clearTimeout(id);
    app.uncaughtErrorEvents().removeAllEventListeners();
    app.removeAllEventListeners();
  }
  uint32_t hook(platform::app::Phase phase, std::function<void()> f) {
    hooks.push_back(app.addPhaseHook(phase, std::move(f)));
    return hooks.back();
  }
  uint32_t timeout(uint32_t id) {
    timers.push_back(id);
    return id;
  }
  // Moves the clock and runs one frame.
  void step(double ms) {
    platform::app::Clock::advance(ms);
    app.runFrame();
  }

  platform::app::Application& app = platform::app::Application::instance();
  std::vector<uint32_t> hooks;
  std::vector<uint32_t> timers;
};

// A callback that does nothing itself but runs `onRelease` when its last copy goes, as an owner
// that unregisters things when it dies.
inline std::function<void()> releasing(std::function<void()> onRelease) {
  std::shared_ptr<void> token(nullptr, [onRelease](void*) { onRelease(); });
  return [token] {};
}
