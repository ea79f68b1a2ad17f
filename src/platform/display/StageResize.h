#pragma once

#include <functional>

#include "platform/display/DisplayObject.h"
#include "platform/events/Event.h"

namespace platform::display {

class Stage;

// Lays an object out again each time the stage it stands on changes size, for as long as it
// stands there: a full-screen panel opened over the game follows a resized window at once.
class StageResize : public runtime::Object {
 public:
  // `layout` runs on every "resize" of `object`'s stage while `object` is on it. `object` owns
  // what this sets up, so `layout` may refer to it.
  static void follow(DisplayObject& object, std::function<void()> layout);

  StageResize(DisplayObject& object, std::function<void()> layout);

 private:
  void onAdded(events::Event*);
  void onRemoved(events::Event*);
  void onResize(events::Event*);

  DisplayObject& object_;
  std::function<void()> layout_;
  runtime::WeakRef<Stage> stage_;
};

}  // namespace platform::display
