/*
 * Changes the base layout's defaults for the boy's forearm and fracture, once, on the first call.
 */
#include "clinic/patient/BodyRentgenBlackBoy.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(BodyRentgenBlackBoy, "clinic.patient::BodyRentgenBlackBoy",
                     c.base<BodyRentgenBlack>())

const BodyRentgenBlack::Layout& BodyRentgenBlackBoy::layout() const {
  static const Layout boy = [] {
    Layout look;
    look.handOverBody = true;
    look.handPivotX = 38;
    look.handPivotY = 24;
    look.handX = -127.51;
    look.handY = 132.17;
    look.handRotation = 0.19;
    look.spotX = -130;
    look.spotY = 170;
    // The listening point sits 10 units right of the pain animation; both are at y = 170.
    look.hitX = -120;
    look.hitY = 170;
    look.lastEmotionDelay = 0.3;
    return look;
  }();
  return boy;
}

}  // namespace clinic::patient
