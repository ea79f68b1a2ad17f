#pragma once

#include "clinic/patient/RentgenWindow.h"

namespace clinic::patient {

// The girl's bone window: seven loose pieces of the forearm.
class RentgenWindow1 : public RentgenWindow {
  RUNTIME_CLASS
 protected:
  const Layout& layout() const override;
};

}  // namespace clinic::patient
