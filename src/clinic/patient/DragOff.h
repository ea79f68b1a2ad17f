#pragma once

#include <cmath>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"
#include "runtime/core/Function.h"

namespace clinic::patient {

// The drag of a prop that lies on the patient and is lifted off by the finger alone (the honey
// pot, the kerchief): the first touch lifts it a little bigger and on top, moves carry it with the
// grab point under the finger, and the owner decides what the release does.
class DragOff {
 public:
  DragOff() = delete;

  struct State {
    runtime::Ref<platform::geom::Point> localPos;
    double moveState = NAN;
    runtime::Ref<engine::display::DisplayObject> dragObject;
  };

  // Handles one touch event of the object that listens; returns the phase it acted on, or "".
  static std::string onTouch(State& state, engine::events::TouchEvent& event);
  // Makes the object that listens the dragged one and gives its first touch, or null.
  static engine::events::Touch* firstTouch(State& state, engine::events::TouchEvent& event);
  // Keeps the grab point under the finger while a drag is on.
  static void follow(State& state, engine::events::Touch& touch);
  // Falls 300 units while fading out in 0.4 s, then `remove` runs.
  static void fall(const runtime::Ref<engine::display::DisplayObject>& object,
                   const runtime::Ref<runtime::Function>& remove);
};

}  // namespace clinic::patient
