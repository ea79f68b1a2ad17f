#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Function.h"
#include "tween/BasicTween.h"

namespace tween_test {

// Names every tween test uses.
using Log = std::vector<std::string>;
using runtime::make;
using runtime::Ref;
using runtime::Value;
using runtime::vars;
using tween::BasicTween;

// A registered class with plain accessors, a setter/getter method pair and a counter of writes.
class Box : public runtime::Object {
  RUNTIME_CLASS
 public:
  double x() const { return x_; }
  void setX(double v) {
    x_ = v;
    ++writes;
  }
  double y() const { return y_; }
  void setY(double v) { y_ = v; }
  double alpha() const { return alpha_; }
  void setAlpha(double v) { alpha_ = v; }
  // Reached as methods: "setLevel" starts from "getLevel".
  double getLevel() { return level; }
  void setLevel(double v) { level = v; }

  double level = 0;
  int writes = 0;
  // What a target may hold of its own, such as a timeline of its tweens.
  runtime::Ref<runtime::Object> keeps;

 private:
  double x_ = 0, y_ = 0, alpha_ = 1;
};

// Virtual time on the shared application; frames of 1/60 s unless a step says otherwise.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::app::Clock::setVirtual(true); }
  // Whatever a test left running is killed: its callbacks refer to the test's locals.
  void TearDown() override;

  // Moves the clock by `ms` and runs one frame.
  static void step(double ms) {
    platform::app::Clock::advance(ms);
    platform::app::Application::instance().runFrame();
  }
  static void frames(int n) { platform::app::Application::instance().runFrames(n); }
  // Runs frames until the root frame counter is a multiple of 60, so the registry sweeps.
  static void sweep();

  static Ref<Box> box(double x = 0) {
    auto b = make<Box>();
    b->setX(x);
    b->writes = 0;
    return b;
  }
  // A callback that appends `name` to `log`.
  static Ref<runtime::Function> note(Log& log, std::string name) {
    return runtime::fn([&log, name] { log.push_back(name); });
  }
};

}  // namespace tween_test
