#pragma once

#include "clinic/patient/Body.h"
#include "engine/display/Image.h"
#include "tools/display/EImage.h"
#include "tools/display/HitArea.h"

namespace clinic::patient {

// The patient's body in the dentist case: the plain body. The napkin fields stay empty, as no
// table hands out the dentist's napkin.
class BodyDentist : public Body {
  RUNTIME_CLASS
 public:
  BodyDentist();
  void showNapkin() {}

  bool isNapkin = false;
  runtime::Ref<engine::display::Image> chair;
  runtime::Ref<tools::display::EImage> napkin;
  runtime::Ref<tools::display::HitArea> napkinArea;
};

}  // namespace clinic::patient
