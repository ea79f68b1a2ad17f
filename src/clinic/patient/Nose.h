#pragma once

#include <cstdint>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace clinic::items {
class SeawaterDrag;
}

namespace clinic::patient {

// The patient's nose: the plain nose, the girl's freckles and, in the cold case, the red nose
// with its runny drops.
class Nose : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Nose();

  void creteRedNose();
  // Shows the first drop unless one shows; `id` is not used.
  void creteDrops(int id = 1);
  void createDrop3();
  void createDrop2();
  void createDrop1();
  void clear();
  void healredness() {}
  void stopHealing();

  bool rednessOn = false;
  bool dropsOn = false;
  runtime::Ref<engine::display::Image> nosered;
  uint32_t redInt = 0;
  runtime::Ref<engine::display::Image> nosedrop;
  runtime::Ref<engine::display::Image> nosedrop2;
  runtime::Ref<engine::display::Image> nosered_up;
  runtime::Ref<engine::display::Image> white;
  int step = 1;

  // Cold case: the sea-water wash.
  // Seats the bottle in the nostril and arms it for taps.
  void putSeawater(items::SeawaterDrag* tool);
  // One spray; the fourth heals the nose, and the bottle goes.
  void heal();
  // Lets the seated bottle take its next tap.
  void completeUp();
  void dispose() override;
  runtime::Ref<items::SeawaterDrag> seawater;

 private:
  double nostrilY() const;
  void armSeawater();
  void finalFade();

  struct Growth {
    double duration;
    double startX, startY, endX, endY;
    double scale;
  };
  void grow(const runtime::Ref<engine::display::Image>& drop, const Growth& girl,
            const Growth& others);
  static runtime::Ref<engine::display::Image> newDrop();
};

}  // namespace clinic::patient
