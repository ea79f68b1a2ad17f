#pragma once

#include "engine/animation/IAnimatable.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"

namespace clinic::patient {

// A bee of the bee-sting case: beating wings on an inner sprite that wanders or bobs, on an
// outer sprite that may cross the scene from side to side. A touch knocks it down.
class Sirse : public engine::display::Sprite, public engine::animation::IAnimatable {
  RUNTIME_CLASS
 public:
  Sirse();

  // Knocks the bee down once; a falling bee ignores further touches.
  virtual void onTouch(engine::events::TouchEvent* event);
  virtual void moveFly();
  void advanceTime(double passedTime) override;
  // Crosses to the mirror position and back, endlessly.
  virtual void initFlyingAround();
  virtual void moveUpDown();
  // Also ends its flight, so nothing keeps moving a disposed bee.
  void dispose() override;

  bool removed = false;
  runtime::Ref<engine::display::Image> wingl;
  runtime::Ref<engine::display::Image> wingr;
  runtime::Ref<platform::geom::Point> startPos;
  runtime::Ref<engine::display::Sprite> sirse;
  double sp = 50;
  double up = 200;

 private:
  void knockDown();
};

}  // namespace clinic::patient
