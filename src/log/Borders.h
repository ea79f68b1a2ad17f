#pragma once

#include "platform/display/Sprite.h"

namespace logs {

// The transform inspector's bounds frame: a 100 × 100 outline that is sized directly.
class Borders : public platform::display::Sprite {
  RUNTIME_CLASS
 public:
  Borders();
};

}  // namespace logs
