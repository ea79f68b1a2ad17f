#pragma once

#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace clinic::patient {

// A dirt spot of the splinters case with its cleaned look over it, hidden until the spray's
// foam reaches the spot.
class Gall : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  // `image` names the dirty picture; the clean one is the same name followed by "w".
  explicit Gall(const std::string& image);

  // The dirty picture fades in 1 s while the clean one shows within 0.3 s.
  virtual void clear();
  void dispose() override;

  runtime::Ref<engine::display::Image> image_gall;
  runtime::Ref<engine::display::Image> image_gallw;
  bool isClear = false;
};

}  // namespace clinic::patient
