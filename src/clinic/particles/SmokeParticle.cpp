/*
 * Moves a pooled puff upwards while it grows and changes its alpha. renew gives a destroyed puff
 * its start values, and update advances it until its life time runs out, then returns it to the
 * pool.
 */
#include "clinic/particles/SmokeParticle.h"

#include <numbers>

#include "clinic/shell/Game.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "runtime/core/Random.h"
#include "tools/pool/ObjectPool.h"

namespace clinic::particles {

RUNTIME_DEFINE_CLASS(SmokeParticle, "clinic.particles::SmokeParticle",
                     c.base<tools::display::Particle>().factory<>())

void SmokeParticle::create() {
  auto image =
      runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("inhalatorTexture"));
  image->setPivotX(image->width() / 2);
  image->setPivotY(image->height() / 2);
  image->setScaleX(3);
  image->setScaleY(3);
  addChild(image.get());
  setTouchable(false);
}

void SmokeParticle::renew(const runtime::Value& params) {
  this->params = params;
  if (!_destroyed) return;
  _destroyed = false;
  setAngle(0);
  setRotation(runtime::Random::next() * 2 * std::numbers::pi);
  setX(emitterX());
  setY(emitterY());
  setAlpha(0);
  setScaleX(0.7);
  setScaleY(0.7);
  _speedX = 0;
  // Negative y is up: the speed lies between 30 and 80 units per second, so puffs drift apart.
  _speedY = -30 - 50 * runtime::Random::next();
  setLifeTime(2);
  state = 0;
}

void SmokeParticle::update(double dt) {
  setX(x() + _speedX * dt);
  setY(y() + _speedY * dt);
  // Alpha climbs to 0.5 in half a second, and state 1 then stops the climb. It holds until 1 s of
  // life is left, then drops at the same rate, reaching zero about 1.5 s after birth.
  if (state == 0) setAlpha(alpha() + dt);
  if (alpha() >= 0.5) state = 1;
  if (lifeTime() < 1) setAlpha(alpha() - dt);
  // Over the 2 s life the scale goes from 0.7 to about 1.1.
  setScaleX(scaleX() + 0.2 * dt);
  setScaleY(scaleX());
  _speedY -= 0.1 * dt;
  setLifeTime(lifeTime() - dt);
  if (lifeTime() > 0) return;
  runtime::Ref<SmokeParticle> self(this);
  removeFromParent();
  tools::pool::ObjectPool::instance().returnObj(*this);
}

}  // namespace clinic::particles
