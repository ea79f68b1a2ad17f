#pragma once

#include "clinic/items/DragItem.h"

namespace clinic::items {

// The inhaler mask of the free-play tray on its tube.
class InhalatorDrag : public DragItem {
  RUNTIME_CLASS
 public:
  InhalatorDrag();

  void makeGraphics() override;
};

}  // namespace clinic::items
