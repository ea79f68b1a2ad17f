#pragma once

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"

namespace clinic::items {

// The cold case's throat spray. While the rules report its tip in the open mouth the bottle
// shows pressed with its cloud; once every bacterium is dead a release hides it for good.
class Spray2Drag : public DragItem {
  RUNTIME_CLASS
 public:
  Spray2Drag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;
  void startUsig() override;
  void stopUsig() override;

  bool started = false;
  runtime::Ref<engine::display::Image> spray;
  runtime::Ref<engine::display::Image> bottle;

 private:
  void arriveHome();
};

}  // namespace clinic::items
