#pragma once

#include "engine/display/Sprite.h"

namespace clinic::patient {

// One ear; scale -1 mirrors the picture for the left side.
class Ear : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  explicit Ear(int scale);
};

}  // namespace clinic::patient
