/*
 * Supplies the boy's arm poses and swing angles, while the base class does all the building and
 * moving.
 */
#include "clinic/patient/BodyRentgenBoy.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(BodyRentgenBoy, "clinic.patient::BodyRentgenBoy", c.base<BodyRentgen>())

const BodyRentgen::ArmLayout& BodyRentgenBoy::arm() const {
  // The forearm starts at 0.1, swings to 0.3 and returns, and `rest` is the middle, 0.2. The
  // forearm pivot belongs to this layout's forearm position, so the two have to change together.
  static const ArmLayout boy{.upperArm = {-45.95, 78.67, 0.83, 0.67},
                             .forearm = {-138.29, 156.66, 0.1, 0.67},
                             .rightHand = {39.23, 73.09, -0.05, 0.67},
                             .forearmPivotX = 28,
                             .forearmPivotY = 24,
                             .swingOut = 0.3,
                             .swingBack = 0.1,
                             .rest = 0.2,
                             .healedForearm = {-116.73, 198.5, -1.2, 0.67},
                             .healedUpperArm = {-49.56, 85.88, 0.43, 0.67},
                             .bandageOver = {-89.6, 39.92, 0, 1.13},
                             .bandageUnder = {-94.55, 39.47, 0, 1.2}};
  return boy;
}

}  // namespace clinic::patient
