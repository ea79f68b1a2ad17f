/*
 * Feeds the base class's `fallFrom` the numbers of one cycle and passes `startAni` itself as the
 * callback, so the drop loops until a cycle begins with `started` false.
 */
#include "clinic/patient/PerspirationDrop.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(PerspirationDrop, "clinic.patient::PerspirationDrop", c.base<FallingDrop>())

PerspirationDrop::PerspirationDrop() : FallingDrop("eye_drop") {}

void PerspirationDrop::startAni() {
  if (!started) return;
  fallFrom({.startX = 0,
            .startY = 0,
            .startRotation = 0,
            .swell = 0.5,
            .scale = 0.5,
            .run = 1.3,
            .runY = 70,
            .fall = 0.3,
            .fallY = 120,
            .fallDelay = 0,
            .fadeOut = true},
           runtime::method(this, &PerspirationDrop::startAni));
}

}  // namespace clinic::patient
