#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"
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
  runtime::Ref<platform::geom::Point> localPos;
  runtime::Ref<engine::display::DisplayObject> dragObject;
  runtime::Ref<signals::Signal> onRemove;
  double moveState = 0;
  double maxPull = 20;

 private:
  void began(const platform::geom::Point& p);
  void ended();
};

}  // namespace clinic::patient
