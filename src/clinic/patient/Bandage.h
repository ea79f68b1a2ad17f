#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"
#include "signals/Signal.h"

namespace clinic::patient {

// The bandage over a sick ear. Lifting it counts as its removal (the ear's mushrooms grow);
// it then follows the finger and is thrown into the bin when let go.
class Bandage : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Bandage();

  virtual void createActions();
  virtual void onTouch(engine::events::TouchEvent* e);
  virtual void createSplinter();
  virtual void remove();

  runtime::Ref<engine::display::Sprite> bandage;
  runtime::Ref<engine::display::Image> img;
  engine::display::DisplayObject* dragObject = nullptr;
  runtime::Ref<platform::geom::Point> localPos;
  double moveState = 0;
  double maxPull = 20;
  bool removed = false;
  runtime::Ref<signals::Signal> onRemove;

 private:
  void pickUp(const platform::geom::Point& p);
};

}  // namespace clinic::patient
