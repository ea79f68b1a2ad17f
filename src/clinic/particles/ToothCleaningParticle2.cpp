/*
 * Overrides the kind of ToothCleaningParticle with another texture, 0.3 in place of 0.8, and the
 * last flag turned on.
 */
#include "clinic/particles/ToothCleaningParticle2.h"

namespace clinic::particles {

RUNTIME_DEFINE_CLASS(ToothCleaningParticle2, "clinic.particles::ToothCleaningParticle2",
                     c.base<ToothCleaningParticle>().factory<>())

const FoamParticle::Kind& ToothCleaningParticle2::kind() const {
  static const Kind k{"part_tooth_black", 1, 0.4, 0.3, 0.2, true, true};
  return k;
}

}  // namespace clinic::particles
