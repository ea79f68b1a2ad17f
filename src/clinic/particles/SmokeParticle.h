#pragma once

#include "tools/display/Particle.h"

namespace clinic::particles {

// A puff of steam above a hot cup: it fades in, rises, grows and fades out over two seconds,
// then goes back to the object pool.
class SmokeParticle : public tools::display::Particle {
  RUNTIME_CLASS
 public:
  void create() override;
  void update(double dt) override;
  void renew(const runtime::Value& params = runtime::null) override;

  double _speedX = 0;
  double _speedY = 0;
  int state = 0;
};

}  // namespace clinic::particles
