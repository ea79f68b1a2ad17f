#pragma once

#include "clinic/tray/Pad.h"

namespace clinic::tray {

// The pad under the diagnostics items.
class PadForDiagnostics : public Pad {
  RUNTIME_CLASS
 public:
  PadForDiagnostics();
};

}  // namespace clinic::tray
