#pragma once

#include "clinic/items/DragItem.h"

namespace clinic::items {

// The half lemon of the free-play tray; it lifts into place when picked up.
class LemonDrag : public DragItem {
  RUNTIME_CLASS
 public:
  LemonDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& point) override;
};

}  // namespace clinic::items
