#pragma once

#include "clinic/items/DragItem.h"

namespace clinic::items {

// The otoscope of the free-play tray, with a faint light at its tip.
class OtoscopeDrag : public DragItem {
  RUNTIME_CLASS
 public:
  OtoscopeDrag();

  void makeGraphics() override;
};

}  // namespace clinic::items
