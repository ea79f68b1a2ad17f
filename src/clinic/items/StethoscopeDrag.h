#pragma once

#include "clinic/items/DragItem.h"

namespace clinic::items {

// The stethoscope of the free-play tray: its head with a long tube hanging from it.
class StethoscopeDrag : public DragItem {
  RUNTIME_CLASS
 public:
  StethoscopeDrag();

  void makeGraphics() override;
};

}  // namespace clinic::items
