#pragma once

#include "engine/animation/IAnimatable.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace clinic::patient {

// The dentist drill's head; it spins while a juggler advances it.
class CreanerHead : public engine::display::Sprite, public engine::animation::IAnimatable {
  RUNTIME_CLASS
 public:
  CreanerHead();
  void advanceTime(double time) override;

  runtime::Ref<engine::display::Image> head;
};

}  // namespace clinic::patient
