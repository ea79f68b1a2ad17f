#pragma once

#include <string>

#include "clinic/patient/DragOff.h"
#include "engine/events/TouchEvent.h"

namespace clinic::patient {

// The drag of the splinters case's loose props (leaves, helmet sticks): the first touch lifts
// the prop off the patient onto the splinter table, growing to 1.5 times a scale, and opens the
// bin; moves carry it with the grab point under the finger; the end throws it into the bin.
class TableDrag {
 public:
  TableDrag() = delete;

  // The drag state a class of props shares: one of them is dragged at a time.
  using State = DragOff::State;
  // Which scale the lift grows from: the prop's scale on the patient, taken before it moves
  // into the table (the prop then grows by the patient's smaller scale too), or its scale in the
  // table.
  enum class Growth { FromPatient, FromTable };

  // Handles one touch event of the prop that listens; returns the phase it acted on, or "".
  static std::string onTouch(State& state, engine::events::TouchEvent& event, Growth growth);

 private:
  static void lift(State& state, engine::events::Touch& touch, Growth growth);
};

}  // namespace clinic::patient
