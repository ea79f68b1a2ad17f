#pragma once

#include "clinic/shell/Hands.h"
#include "engine/animation/IAnimatable.h"
#include "engine/display/Sprite.h"

namespace clinic::shell {

// The end-of-case applause: four pairs of clapping hands slide in from both sides.
class FinalPopup : public engine::display::Sprite, public engine::animation::IAnimatable {
  RUNTIME_CLASS
 public:
  FinalPopup();
  void advanceTime(double) override {}
  // Stops the hands' slide-in and their clapping.
  void dispose() override;

  runtime::Ref<Hands> hand1, hand2, hand3, hand4;
};

}  // namespace clinic::shell
