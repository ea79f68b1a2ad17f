#pragma once

#include "clinic/patient/FallingDrop.h"

namespace clinic::patient {

// One sweat drop that swells, runs down and fades, again and again while started.
class PerspirationDrop : public FallingDrop {
  RUNTIME_CLASS
 public:
  PerspirationDrop();

  void startAni() override;
  // The running cycle finishes; the next does not begin.
  void stop() { started = false; }
};

}  // namespace clinic::patient
