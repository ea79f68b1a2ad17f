#pragma once

#include "clinic/items/DragItem.h"
#include "engine/display/MovieClip.h"

namespace clinic::items {

// The X-ray screen. Picking it up switches the skeleton view on (with its animation and sound on
// the first pick-up only); it is never put back and stays where it is released.
class RentgenDrag : public DragItem {
  RUNTIME_CLASS
 public:
  RentgenDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& grab) override;
  // Also takes the switch-on animation off the juggler and cancels a pending switch-on.
  void dispose() override;

  runtime::Ref<engine::display::MovieClip> tvani;

 private:
  void switchOn();
  void dropAnimation();
};

}  // namespace clinic::items
