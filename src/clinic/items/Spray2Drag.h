#pragma once

#include "clinic/items/Spray.h"

namespace clinic::items {

// The cold case's throat spray. While the rules report its tip in the open mouth the bottle
// shows pressed with its cloud; once every bacterium is dead a release hides it for good.
class Spray2Drag : public Spray {
  RUNTIME_CLASS
 public:
  Spray2Drag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;
};

}  // namespace clinic::items
