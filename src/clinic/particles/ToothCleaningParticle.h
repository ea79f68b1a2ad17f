#pragma once

#include "clinic/particles/FoamParticle.h"

namespace clinic::particles {

// The white specks thrown off a tooth being cleaned.
class ToothCleaningParticle : public FoamParticle {
  RUNTIME_CLASS
 protected:
  const Kind& kind() const override;
};

}  // namespace clinic::particles
