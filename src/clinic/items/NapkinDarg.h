#pragma once

#include "clinic/items/DragItem.h"
#include "tools/display/Marker.h"

namespace clinic::items {

// The paper napkin: invisible over the table's napkin box until it is picked up; released
// anywhere, it goes into the table's waste bin for good.
class NapkinDarg : public DragItem {
  RUNTIME_CLASS
 public:
  NapkinDarg();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;
  // The nose-blowing shake; the bin's lid opens half a second later.
  virtual void pusti();

  runtime::Ref<platform::geom::Point> touchPoint;
  runtime::Ref<tools::display::Marker> marker;

 private:
  void prepareBin();
};

}  // namespace clinic::items
