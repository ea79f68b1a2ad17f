/*
 * Supplies the broken-leg layout, built once on the first call and shared by every instance.
 */
#include "clinic/patient/BodyRentgenBlackAfro.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(BodyRentgenBlackAfro, "clinic.patient::BodyRentgenBlackAfro",
                     c.base<BodyRentgenBlack>())

const BodyRentgenBlack::Layout& BodyRentgenBlackAfro::layout() const {
  static const Layout afro = [] {
    Layout look;
    look.extraSkeleton = "bodyrentgen_black_kunas";
    look.hasHand = false;
    // The pain animation and its listening point coincide at (-20, 370), where `BodyRentgenAfro`
    // also centres the cast's drop zone.
    look.spotX = look.hitX = -20;
    look.spotY = look.hitY = 370;
    look.mouthX = -40;
    look.legs = false;
    look.lastEmotionDelay = 0.3;
    return look;
  }();
  return afro;
}

}  // namespace clinic::patient
