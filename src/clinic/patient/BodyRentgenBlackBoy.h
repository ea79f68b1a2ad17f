#pragma once

#include "clinic/patient/BodyRentgenBlack.h"

namespace clinic::patient {

// The boy's X-ray view: his forearm lies over the torso bones, the fracture sits lower.
class BodyRentgenBlackBoy : public BodyRentgenBlack {
  RUNTIME_CLASS
 protected:
  const Layout& layout() const override;
};

}  // namespace clinic::patient
