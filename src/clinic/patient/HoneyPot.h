#pragma once

#include "clinic/patient/DragOff.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "signals/Signal.h"

namespace clinic::patient {

// The honey pot on the zoomed hand of the bee-sting case. Picking it up tells `onRemove` at once
// (the bees fly out); it follows the finger and, released anywhere, falls away and is gone.
class HoneyPot : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  HoneyPot();

  virtual void createActions();
  virtual void onTouch(engine::events::TouchEvent* event);
  virtual void createSplinter();
  // Takes the pot out of the display tree and disposes it: the end of its fall.
  virtual void remove();
  // Also stops the pick-up and the fall.
  void dispose() override;

  bool removed = false;
  runtime::Ref<engine::display::Sprite> pot;
  // The pot's own drag state (grab offset, held flag, dragged object).
  DragOff::State drag{nullptr, 0, nullptr};
  runtime::Ref<signals::Signal> onRemove;
  double maxPull = 20;
};

}  // namespace clinic::patient
