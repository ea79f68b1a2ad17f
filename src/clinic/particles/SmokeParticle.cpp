#include "clinic/particles/SmokeParticle.h"

#include "runtime/core/Random.h"

namespace clinic::particles {

RUNTIME_DEFINE_CLASS(SmokeParticle, "clinic.particles::SmokeParticle",
                     c.base<CaseParticle>().factory<>())

void SmokeParticle::renew(const runtime::Value& params) {
  if (!revive(params)) return;
  setAlpha(0);
  setScale(0.7);
  _speedX = 0;
  _speedY = -30 - 50 * runtime::Random::next();
  _lifeTime = 2;
}

void SmokeParticle::update(double dt) {
  setX(x() + _speedX * dt);
  setY(y() + _speedY * dt);
  if (state == 0) setAlpha(alpha() + dt);
  if (alpha() >= 0.5) state = 1;
  if (_lifeTime < 1) setAlpha(alpha() - dt);
  setScale(scaleX() + 0.2 * dt);
  _speedY -= 0.1 * dt;
  _lifeTime -= dt;
  if (_lifeTime <= 0) leave();
}

}  // namespace clinic::particles
