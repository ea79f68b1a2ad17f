#pragma once

#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "gestures/core/GestureKit.h"
#include "gestures/extensions/engine/EngineDisplayListAdapter.h"
#include "gestures/gestures/Gesture.h"

namespace gestures::testing {

// A concrete gesture that records its touch hooks and lets tests drive its state.
class TestGesture : public gestures::Gesture {
  RUNTIME_CLASS
 public:
  explicit TestGesture(runtime::Ref<runtime::Object> target = nullptr, std::string name = "")
      : Gesture(std::move(target)), name(std::move(name)) {}

  const runtime::ClassInfo& reflect() const override { return staticClassInfo(); }
  using Gesture::failOrIgnoreTouch;
  using Gesture::ignoreTouch;
  using Gesture::setState;
  using Gesture::updateLocation;

  std::string name;
  // "begin:g1" and the like, shared by the gestures of one test.
  std::vector<std::string>* log = nullptr;

 protected:
  void onTouchBegin(core::Touch&) override { record("begin"); }
  void onTouchMove(core::Touch&) override { record("move"); }
  void onTouchEnd(core::Touch&) override { record("end"); }
  void onTouchCancel(core::Touch&) override { record("cancel"); }

 private:
  void record(const std::string& what) {
    if (log) log->push_back(what + ":" + name);
  }
};

// A delegate whose answers the tests set.
class TestDelegate : public runtime::Object, public core::IGestureDelegate {
 public:
  bool receive = true, begin = true, simultaneous = false;
  bool gestureShouldReceiveTouch(gestures::Gesture&, core::Touch&) override { return receive; }
  bool gestureShouldBegin(gestures::Gesture&) override { return begin; }
  bool gesturesShouldRecognizeSimultaneously(gestures::Gesture&, gestures::Gesture&) override {
    return simultaneous;
  }
};

// Registers the display tree's adapter as the application does at start.
inline void registerEngineAdapter() {
  core::GestureKit::addDisplayListAdapter(
      &engine::display::DisplayObject::staticClassInfo(),
      runtime::make<extensions::engine::EngineDisplayListAdapter>());
}

// One frame of the native "enterFrame" broadcast.
void runFrame();

}  // namespace gestures::testing
