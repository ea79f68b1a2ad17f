#pragma once

#include "clinic/patient/EyeCovers.h"
#include "clinic/patient/FallingDrop.h"

namespace clinic::patient {

// One tear rolling down from an eye.
class Tears : public FallingDrop {
  RUNTIME_CLASS
 public:
  explicit Tears(runtime::Ref<EyeCovers> eyeCover);
  void dispose() override;

  // One tear; nothing once the tear has lost its eyelid.
  void startAni() override;
  void removeDrops();
  void stop() { started = false; }
  void makeDrop() { startAni(); }

  runtime::Ref<EyeCovers> eyeCover;
  bool tearsOn = true;
};

}  // namespace clinic::patient
