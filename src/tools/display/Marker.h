#pragma once

#include "engine/display/Sprite.h"

namespace tools::display {

// A small marker picture centred on the sprite's origin at 0.7 of its size.
class Marker : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  explicit Marker(double _x = 0, double _y = 0);
};

}  // namespace tools::display
