#pragma once

#include "clinic/items/Cleaner.h"
#include "engine/display/Image.h"

namespace clinic::items {

// What the two drills share: a tube that hangs from the drill while it is held and lies coiled
// beside it at home, and the drill's resting pose.
class Drill : public Cleaner {
  RUNTIME_CLASS
 public:
  runtime::Ref<engine::display::Image> tube;
  runtime::Ref<engine::display::Image> tube2;

 protected:
  // Adds both tubes (the hanging one, hidden, at `x`, `y`, turned by `rotation`) and sets the
  // drill's resting pose.
  void addTubes(double x, double y, double rotation);
  // The pick-up with the hanging tube showing.
  void pickUpDrill(const platform::geom::Point& touchPoint, const Grab& grab);
  void arrived() override;
};

}  // namespace clinic::items
