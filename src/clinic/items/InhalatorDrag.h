#pragma once

#include "clinic/items/DragItem.h"
#include "engine/extensions/PexParticleSystem.h"

namespace clinic::items {

// The inhaler mask of the free-play tray on its tube.
class InhalatorDrag : public DragItem {
  RUNTIME_CLASS
 public:
  InhalatorDrag();

  void makeGraphics() override;

  // The mask's mist; the tool does not set it.
  runtime::Ref<engine::extensions::PexParticleSystem> prt;
};

}  // namespace clinic::items
