#pragma once

#include "clinic/patient/TableDrag.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"

namespace clinic::patient {

// A little stick stuck in the patient's helmet in the splinters case; the player may drag it
// off into the bin. The case does not count the sticks.
class Stick : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Stick();

  virtual void onTouch(engine::events::TouchEvent* event);
  virtual void remove();

  // One stick is dragged at a time.
  static TableDrag::State& drag();
};

}  // namespace clinic::patient
