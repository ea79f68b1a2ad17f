#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"
#include "signals/Signal.h"

namespace clinic::patient {

// A mushroom growing out of a sick ear. Pulled with a finger its cap moves out while the stem
// stretches; at `maxPull` it comes loose, follows the finger and is thrown into the bin.
class Mushroom2 : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Mushroom2();

  virtual void createActions();
  virtual void onTouch(engine::events::TouchEvent* e);
  // `point` in the coordinates of this mushroom's parent.
  virtual void updateRotation(const platform::geom::Point& point);
  virtual void createMushroom();
  virtual void playS() {}

  bool removed = false;
  int id = 0;
  runtime::Ref<engine::display::Sprite> mushroom;
  runtime::Ref<platform::geom::Point> localPos;
  runtime::Ref<engine::display::Image> stem;
  runtime::Ref<signals::Signal> onRemove;
  double moveState = 0;
  double stem_width = 0;
  double stem_height = 0;
  double maxPull = 20;

 private:
  void pull(const platform::geom::Point& p);
  void comeLoose();
  void release();
};

}  // namespace clinic::patient
