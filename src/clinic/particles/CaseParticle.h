#pragma once

#include <string>

#include "tools/display/Particle.h"

namespace clinic::particles {

// A pooled particle showing one centred picture; the derived classes give its start values and
// the rules of its short life.
class CaseParticle : public tools::display::Particle {
  RUNTIME_CLASS
 public:
  CaseParticle(std::string texture, double scale) : texture_(std::move(texture)), scale_(scale) {}

  void create() override;

  double _speedX = 0;
  double _speedY = 0;
  int state = 0;

 protected:
  // Starts a new life when the pool hands out a destroyed particle; true when it did.
  bool revive(const runtime::Value& params);
  void setScale(double value);
  // Off the emitter and back into the pool.
  void leave();

 private:
  std::string texture_;
  double scale_;
};

}  // namespace clinic::particles
