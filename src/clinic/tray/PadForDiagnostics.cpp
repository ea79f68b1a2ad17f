/*
 * Builds its board on construction from the textures pads/padeklas_1 to pads/padeklas_3.
 */
#include "clinic/tray/PadForDiagnostics.h"

namespace clinic::tray {

RUNTIME_DEFINE_CLASS(PadForDiagnostics, "clinic.items.pad::PadForDiagnostics", c.base<Pad>())

PadForDiagnostics::PadForDiagnostics() {
  build("pads/padeklas_");
}

}  // namespace clinic::tray
