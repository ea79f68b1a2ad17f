#pragma once

#include "engine/display/Sprite.h"
#include "tools/display/EImage.h"

namespace clinic::items {

// A free place on the patient where a plaster can be stuck. It draws nothing itself.
class PlasterPosition : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  PlasterPosition();

  bool isOpen = true;
  // Kept, not shown.
  runtime::Ref<tools::display::EImage> plaster;
};

}  // namespace clinic::items
