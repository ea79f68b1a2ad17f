#pragma once

#include "clinic/particles/FoamParticle.h"

namespace clinic::particles {

// A speck of throat spray: a foam bubble of its own picture that grows twice as big.
class MouthSprayParticle : public FoamParticle {
  RUNTIME_CLASS
 protected:
  const Kind& kind() const override;
};

}  // namespace clinic::particles
