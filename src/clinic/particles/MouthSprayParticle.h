#pragma once

#include "clinic/particles/CaseParticle.h"

namespace clinic::particles {

// A speck of throat spray that pops up to its size, then fades and shrinks away.
class MouthSprayParticle : public CaseParticle {
  RUNTIME_CLASS
 public:
  MouthSprayParticle() : CaseParticle("putos2", 3) {}

  void update(double dt) override;
  void renew(const runtime::Value& params = runtime::null) override;
};

}  // namespace clinic::particles
