#pragma once

#include "clinic/items/DragItem.h"

namespace clinic::items {

// The paper napkin: invisible over its box until it is picked up; released anywhere it is
// thrown into the waste bin.
class NapkinDarg : public DragItem {
  RUNTIME_CLASS
 public:
  NapkinDarg();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;
  // The nose-blowing shiver; the bin's lid opens in readiness half a second later.
  void pusti();
  // Shakes `sprite` sideways by 3 units for 0.24 s, ending centred on the grab point.
  static void shiver(const runtime::Ref<engine::display::Sprite>& sprite,
                     const runtime::Ref<platform::geom::Point>& touchPoint);

  runtime::Ref<platform::geom::Point> touchPoint;
};

}  // namespace clinic::items
