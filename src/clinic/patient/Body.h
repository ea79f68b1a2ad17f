#pragma once

#include <string>

#include "engine/display/Sprite.h"

namespace clinic::patient {

// Stand-in body until the patient's bodies are built: one picture, and whether its healthy
// ending has played.
class Body : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Body();
  void finalbody() { healed = true; }

  std::string type = "Default";
  bool healed = false;
};

}  // namespace clinic::patient
