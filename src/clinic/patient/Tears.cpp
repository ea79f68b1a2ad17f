/*
 * Runs one falling drop with fixed measures and takes it off the sprite at the end, as long as the
 * eyelid reference is held.
 */
#include "clinic/patient/Tears.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(Tears, "clinic.patient::Tears", c.base<FallingDrop>())

Tears::Tears(runtime::Ref<EyeCovers> eyeCover)
    : FallingDrop("tearDrop"), eyeCover(std::move(eyeCover)) {}

void Tears::startAni() {
  if (!eyeCover) return;
  fallFrom({.startX = 5,
            .startY = -3,
            .startRotation = 1,
            .swell = 0.5,
            .scale = 0.7,
            .run = 0.8,
            .runY = 50,
            .fall = 0.2,
            .fallY = 90,
            .fallDelay = 1,
            .fadeOut = false},
           runtime::method(this, &Tears::removeDrops), 0.5);
}

void Tears::removeDrops() {
  // The drop may already have left this sprite, so its parent is checked first.
  if (drop->parent() == this) removeChild(drop.get());
}

void Tears::dispose() {
  // From here on startAni does nothing.
  eyeCover = nullptr;
  FallingDrop::dispose();
}

}  // namespace clinic::patient
