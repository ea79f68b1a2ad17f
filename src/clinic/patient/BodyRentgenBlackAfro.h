#pragma once

#include "clinic/patient/BodyRentgenBlack.h"

namespace clinic::patient {

// The X-ray view of the character with the broken leg: a second body picture, no forearm and
// no dancing legs; the fracture is in the leg.
class BodyRentgenBlackAfro : public BodyRentgenBlack {
  RUNTIME_CLASS
 protected:
  const Layout& layout() const override;
};

}  // namespace clinic::patient
