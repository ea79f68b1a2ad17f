#pragma once

#include "clinic/patient/DragOff.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"

namespace clinic::patient::props {

// A kerchief on the patient that the child takes off. Released anywhere, it asks the dentist
// table whether its first step may start, then falls away and is gone.
class Kerchief : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Kerchief();

  virtual void onTouch(engine::events::TouchEvent* event);
  // Takes the kerchief out of the display tree and disposes it: the end of its fall.
  virtual void remove();
  // Also stops the lift and the fall.
  void dispose() override;

  // One kerchief is dragged at a time.
  static DragOff::State& drag();

  bool isTaken = false;
};

}  // namespace clinic::patient::props
