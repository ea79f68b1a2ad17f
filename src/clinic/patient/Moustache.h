#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace clinic::patient {

// The honey moustache on the face. Each wiping step makes it fainter; once faint enough it counts
// as cleared, fades out and lets the honey table check whether the case is over.
class Moustache : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Moustache();

  // One wiping step; does nothing once cleared.
  virtual void clear();
  void dispose() override;

  bool cleared = false;
  runtime::Ref<engine::display::Image> img;
};

}  // namespace clinic::patient
