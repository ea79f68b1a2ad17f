#pragma once

#include "clinic/particles/ToothCleaningParticle.h"

namespace clinic::particles {

// The black caries crumbs; they stay at their size until they fade.
class ToothCleaningParticle2 : public ToothCleaningParticle {
  RUNTIME_CLASS
 protected:
  const Kind& kind() const override;
};

}  // namespace clinic::particles
