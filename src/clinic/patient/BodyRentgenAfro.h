#pragma once

#include "clinic/patient/BodyRentgen.h"

namespace clinic::patient {

// The X-ray body of the character with the broken leg: both hands still, the leg heals by a
// new picture and takes a leg cast, covered by one bandage while the cast fades out.
class BodyRentgenAfro : public BodyRentgen {
  RUNTIME_CLASS
 public:
  void create() override;
  void prepareHand() override;
  void createBintas() override;

  runtime::Ref<engine::display::Image> leg;

 protected:
  CastPose castPose() const override;
};

}  // namespace clinic::patient
