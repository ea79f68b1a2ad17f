#pragma once

#include "engine/display/Image.h"
#include "tools/display/Particle.h"

namespace clinic::particles {

// A bubble of foam where a cleaning tool works: it pops up where it is born, stays and shrinks
// away, then goes back to its pool.
class FoamParticle : public tools::display::Particle {
  RUNTIME_CLASS
 public:
  static constexpr double kGrowth = 0.4;
  static constexpr double kSize = 0.2;

  void create() override;
  void update(double timePassed) override;
  void renew(const runtime::Value& params = runtime::null) override;

  double _speedX = 0;
  double _speedY = 0;
  int state = 0;

 private:
  runtime::Ref<engine::display::Image> image_;
};

}  // namespace clinic::particles
