#pragma once

#include <cmath>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"

namespace clinic::patient {

// The drag of the splinters case's loose props (leaves, helmet sticks): the first touch lifts
// the prop off the patient onto the splinter table, 1.5 times bigger, and opens the bin; moves
// carry it with the grab point under the finger; the end throws it into the bin.
class TableDrag {
 public:
  TableDrag() = delete;

  // The drag state a class of props shares: one of them is dragged at a time.
  struct State {
    runtime::Ref<platform::geom::Point> localPos;
    double moveState = NAN;
    runtime::Ref<engine::display::DisplayObject> dragObject;
  };

  // Handles one touch event of the prop that listens; returns the phase it acted on, or "".
  static std::string onTouch(State& state, engine::events::TouchEvent& event);

 private:
  static void lift(State& state, engine::events::Touch& touch);
};

}  // namespace clinic::patient
