#include "clinic/particles/MouthSprayParticle.h"

namespace clinic::particles {

RUNTIME_DEFINE_CLASS(MouthSprayParticle, "clinic.particles::MouthSprayParticle",
                     c.base<FoamParticle>().factory<>())

}  // namespace clinic::particles
