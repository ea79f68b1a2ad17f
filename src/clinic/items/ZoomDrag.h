#pragma once

#include "clinic/items/DragItem.h"

namespace clinic::items {

// The magnifying lens of the free-play tray.
class ZoomDrag : public DragItem {
  RUNTIME_CLASS
 public:
  ZoomDrag();

  void makeGraphics() override;
};

}  // namespace clinic::items
