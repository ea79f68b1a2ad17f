#pragma once

#include "clinic/particles/FoamParticle.h"

namespace clinic::particles {

// A speck of throat spray: a foam bubble of its own picture that grows twice as big.
class MouthSprayParticle : public FoamParticle {
  RUNTIME_CLASS
 public:
  MouthSprayParticle() : FoamParticle("putos2", 0.4) {}
};

}  // namespace clinic::particles
