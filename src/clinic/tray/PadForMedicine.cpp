/*
 * Builds its board on construction from the textures pads/padeklas2_1 to pads/padeklas2_3.
 */
#include "clinic/tray/PadForMedicine.h"

namespace clinic::tray {

RUNTIME_DEFINE_CLASS(PadForMedicine, "clinic.items.pad::PadForMedicine", c.base<Pad>())

PadForMedicine::PadForMedicine() {
  build("pads/padeklas2_");
}

}  // namespace clinic::tray
