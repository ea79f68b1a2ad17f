#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace clinic::patient {

// What the open-mouth close-ups share: the lips over the inside of the mouth, which a pixel mask
// cuts to shape. Whatever the mouth holds goes into `mouth`, centred on the inside.
class MouthCloseUp : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  MouthCloseUp();

  runtime::Ref<engine::display::Image> lips;
  runtime::Ref<engine::display::Image> inside;
  runtime::Ref<engine::display::Sprite> mouth;
  runtime::Ref<engine::display::Image> maske;
};

}  // namespace clinic::patient
