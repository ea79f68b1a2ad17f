#include "clinic/particles/MouthSprayParticle.h"

namespace clinic::particles {

RUNTIME_DEFINE_CLASS(MouthSprayParticle, "clinic.particles::MouthSprayParticle",
                     c.base<CaseParticle>().factory<>())

void MouthSprayParticle::renew(const runtime::Value& params) {
  if (!revive(params)) return;
  setAlpha(1);
  setScale(0.1);
  _speedX = 0;
  _speedY = 0;
  _lifeTime = 0.7;
}

void MouthSprayParticle::update(double dt) {
  if (state == 0) setScale(scaleX() + 0.4 * dt);
  if (scaleX() >= 0.4) state = 1;
  if (_lifeTime < 0.4) {
    setAlpha(alpha() - dt);
    setScale(scaleX() - 0.3 * dt);
  }
  _lifeTime -= dt;
  if (scaleX() <= 0) leave();
}

}  // namespace clinic::particles
