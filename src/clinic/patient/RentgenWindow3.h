#pragma once

#include "clinic/patient/RentgenWindow.h"

namespace clinic::patient {

// The bone window of the broken leg: five pieces, each held centred just above the finger.
class RentgenWindow3 : public RentgenWindow {
  RUNTIME_CLASS
 protected:
  const Layout& layout() const override;
  platform::geom::Point heldPoint(BrokenBone& bone, const platform::geom::Point& p) const override;
  bool followOnBegan() const override { return true; }
};

}  // namespace clinic::patient
