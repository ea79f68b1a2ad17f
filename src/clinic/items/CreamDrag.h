#pragma once

#include "clinic/items/DragItem.h"
#include "tools/display/Marker.h"

namespace clinic::items {

// The cream tube of the bee-sting case: its tip clears the bite bumps it passes over. It hides
// after every drop until its table shows it again.
class CreamDrag : public DragItem {
  RUNTIME_CLASS
 public:
  CreamDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;

  runtime::Ref<tools::display::Marker> marker;
  runtime::Ref<platform::geom::Point> touchPoint;
  // The tool itself.
  CreamDrag* instance = nullptr;

 private:
  void hidden();
};

}  // namespace clinic::items
