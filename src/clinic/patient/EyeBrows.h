#pragma once

#include <string>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace clinic::patient {

// Both eyebrows; each expression label has a pose (tilt, place, drawn shape) for each brow.
class EyeBrows : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  EyeBrows();
  // Glides both brows to the label's pose in 0.3 s.
  void newEmotion(const std::string& type);

  runtime::Ref<engine::display::MovieClip> ani;
  runtime::Ref<engine::display::MovieClip> anir;

 private:
  runtime::Ref<engine::display::MovieClip> brow(double scaleX, double x);
};

}  // namespace clinic::patient
