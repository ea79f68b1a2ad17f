#pragma once

#include "clinic/tray/StandingItem.h"

namespace clinic::tray {

// The sea-water spray bottle on the tray.
class Seawater : public StandingItem {
  RUNTIME_CLASS
 public:
  Seawater();

  void makeGraphics() override;
};

}  // namespace clinic::tray
