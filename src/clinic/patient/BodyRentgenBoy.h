#pragma once

#include "clinic/patient/BodyRentgen.h"

namespace clinic::patient {

// The boy's X-ray body: his broken forearm swings the other way and heals at another angle.
class BodyRentgenBoy : public BodyRentgen {
  RUNTIME_CLASS
 protected:
  const ArmLayout& arm() const override;
};

}  // namespace clinic::patient
