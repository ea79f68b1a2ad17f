#pragma once

#include <span>
#include <vector>

#include "clinic/items/PlasterPosition.h"
#include "engine/display/Sprite.h"

namespace clinic::patient {

// The places of one part of the patient (face, body or zoomed hand) where plasters go.
class PlasterSlots {
 public:
  struct Slot {
    double x, y, rotation, scale;
  };

  PlasterSlots() = delete;

  // Adds a free slot per entry to `holder` and hands each to the plaster rule, with `holder` as
  // the space it is measured in, and to the case's check.
  static std::vector<runtime::Ref<items::PlasterPosition>> place(engine::display::Sprite& holder,
                                                                 std::span<const Slot> slots);
};

}  // namespace clinic::patient
