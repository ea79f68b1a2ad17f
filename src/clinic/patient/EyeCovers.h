#pragma once

#include "engine/display/Sprite.h"

namespace clinic::patient {

// Stand-in eyelid cover until the patient's face is built: it never shows tears.
class EyeCovers : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  bool removeTears() { return false; }
};

}  // namespace clinic::patient
