/*
 * Supplies this particle's own set of values through kind, as one constant object built on the
 * first call and shared by all instances.
 */
#include "clinic/particles/MouthSprayParticle.h"

namespace clinic::particles {

RUNTIME_DEFINE_CLASS(MouthSprayParticle, "clinic.particles::MouthSprayParticle",
                     c.base<FoamParticle>().factory<>())

const FoamParticle::Kind& MouthSprayParticle::kind() const {
  static const Kind k{"putos2", 3, 0.1, 0.4, 0.4, false, false};
  return k;
}

}  // namespace clinic::particles
