#pragma once

#include "clinic/items/DragItem.h"
#include "tools/display/Marker.h"

namespace clinic::items {

// The dentist's bib napkin: invisible over its box until picked up, like the paper napkin, but
// silent, grabbed by its own picture, and put back on its spot instead of thrown away.
class DentistNapkinDarg : public DragItem {
  RUNTIME_CLASS
 public:
  DentistNapkinDarg();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  // Fades out and waits at home, transparent and half size, to be picked up again.
  void stopDrag() override;
  // The nose-blowing shiver of the napkins.
  void pusti();

  runtime::Ref<platform::geom::Point> touchPoint;
  runtime::Ref<tools::display::Marker> marker;
};

}  // namespace clinic::items
