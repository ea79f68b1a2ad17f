/*
 * Supplies the values for the tooth specks through kind; the returned reference stays valid
 * because the object is static.
 */
#include "clinic/particles/ToothCleaningParticle.h"

namespace clinic::particles {

RUNTIME_DEFINE_CLASS(ToothCleaningParticle, "clinic.particles::ToothCleaningParticle",
                     c.base<FoamParticle>().factory<>())

const FoamParticle::Kind& ToothCleaningParticle::kind() const {
  static const Kind k{"part_tooth", 1, 0.4, 0.8, 0.2, true, false};
  return k;
}

}  // namespace clinic::particles
