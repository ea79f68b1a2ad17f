#pragma once

#include "clinic/tray/Pad.h"

namespace clinic::tray {

// The pad under the medicine items.
class PadForMedicine : public Pad {
  RUNTIME_CLASS
 public:
  PadForMedicine();
};

}  // namespace clinic::tray
