#pragma once

#include "clinic/patient/RentgenWindow.h"

namespace clinic::patient {

// The boy's bone window: the forearm of the girl's window with only pieces 1 to 4 loose.
class RentgenWindow2 : public RentgenWindow {
  RUNTIME_CLASS
 protected:
  const Layout& layout() const override;
};

}  // namespace clinic::patient
