#pragma once

#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"

namespace clinic::patient {

// The patient's pictures come from the chosen character's atlas by name.
class Pictures {
 public:
  Pictures() = delete;

  static runtime::Ref<engine::display::Image> image(const std::string& texture);
  // Pivot at the centre of its size, scaled evenly.
  static runtime::Ref<engine::display::Image> centred(const std::string& texture, double scale = 1);
  // A frame clip of every texture whose name begins with `prefix`.
  static runtime::Ref<engine::display::MovieClip> clip(const std::string& prefix, double fps);
  static void scale(engine::display::DisplayObject& target, double value);
};

}  // namespace clinic::patient
