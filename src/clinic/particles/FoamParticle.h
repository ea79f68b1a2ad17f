#pragma once

#include "engine/display/Image.h"
#include "tools/display/Particle.h"

namespace clinic::particles {

// A bubble that pops up where a cleaning tool works, grows to its size, then fades and shrinks
// away; it leaves its emitter when its scale reaches 0, not when its life time runs out.
class FoamParticle : public tools::display::Particle {
  RUNTIME_CLASS
 public:
  void create() override;
  void update(double dt) override;
  void renew(const runtime::Value& params) override;

  double _speedX = 0;
  double _speedY = 0;
  int state = 0;

 protected:
  // What the kinds of this family differ in.
  struct Kind {
    const char* texture;
    double imageScale, startScale, growth, target;
    bool moves, holdsTarget;
  };
  virtual const Kind& kind() const;

 private:
  void leave();

  runtime::Ref<engine::display::Image> image_;
};

}  // namespace clinic::particles
