#pragma once

#include "clinic/particles/CaseParticle.h"

namespace clinic::particles {

// A puff of steam that fades in, rises, grows and fades out over two seconds.
class SmokeParticle : public CaseParticle {
  RUNTIME_CLASS
 public:
  SmokeParticle() : CaseParticle("inhalatorTexture", 3) {}

  void update(double dt) override;
  void renew(const runtime::Value& params = runtime::null) override;
};

}  // namespace clinic::particles
