#pragma once

#include "clinic/items/DragItem.h"
#include "tools/display/Marker.h"

namespace clinic::items {

// The blob of cream squeezed out of the tube: its tip soothes the bite bumps it passes over.
// After every drop it hides at home until the table shows it again.
class CreamDrag : public DragItem {
  RUNTIME_CLASS
 public:
  CreamDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;

  runtime::Ref<tools::display::Marker> marker;
  runtime::Ref<platform::geom::Point> touchPoint;
};

}  // namespace clinic::items
