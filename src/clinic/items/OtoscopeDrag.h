#pragma once

#include "clinic/items/DragItem.h"

namespace clinic::scene {
class ChildScene;
}

namespace clinic::items {

// The otoscope of the free-play tray, with a faint light at its tip.
class OtoscopeDrag : public DragItem {
  RUNTIME_CLASS
 public:
  OtoscopeDrag();

  void makeGraphics() override;

  // The visit the otoscope would look into; the tool does not set it nor own it.
  runtime::WeakRef<scene::ChildScene> childScene;
};

}  // namespace clinic::items
