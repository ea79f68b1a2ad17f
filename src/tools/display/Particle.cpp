/*
 * Runs a particle's life from `renew`, which sets it going, through repeated `update` calls to its
 * return to the pool. `renew` must come before the first `update`, because angle, speed and life
 * start as NaN.
 */
#include "tools/display/Particle.h"

#include <numbers>

#include "engine/display/DisplayObjectContainer.h"
#include "runtime/core/Random.h"
#include "tools/pool/ObjectPool.h"

namespace tools::display {

void Particle::initObject() {
  Sprite::initObject();
  create();
}

void Particle::update(double timePassed) {
  // Moves with the speed from before this step's slowing. From 150, a step of 0.5 moves 75 and
  // leaves a speed of 90 and a life of 0.5.
  setX(x() + std::cos(_angle) * _speed * timePassed);
  setY(y() + std::sin(_angle) * _speed * timePassed);
  _speed -= kDeceleration * timePassed;
  _lifeTime -= timePassed;
  if (_lifeTime > 0) return;
  // Leaving the parent may drop the last reference, so this one keeps the particle alive until the
  // pool has it.
  runtime::Ref<Particle> self(this);
  auto* holder = parent();
  if (!holder) runtime::throwNullReference();
  int index = holder->getChildIndex(this);
  if (index >= 0) holder->removeChildAt(index);
  pool::ObjectPool::instance().returnObj(*this);
}

void Particle::renew(const runtime::Value& params) {
  this->params = params;
  // A particle still in flight only gets the new params; its motion restarts only if it was marked
  // destroyed, as a new one is.
  if (!_destroyed) return;
  _destroyed = false;
  _angle = runtime::Random::next() * 2 * std::numbers::pi;
  setRotation(runtime::Random::next() * 2 * std::numbers::pi);
  _speed = kStartSpeed;
  _lifeTime = kLifeTime;
}

RUNTIME_DEFINE_CLASS(Particle, "tools.display::Particle",
                     c.base<engine::display::Sprite>()
                         .implements<pool::IPoolable>()
                         .factory<>()
                         .accessor("angle", &Particle::angle, &Particle::setAngle)
                         .accessor("speed", &Particle::speed, &Particle::setSpeed)
                         .accessor("lifeTime", &Particle::lifeTime, &Particle::setLifeTime)
                         .accessor("destroyed", &Particle::destroyed, &Particle::setDestroyed)
                         .accessor("emitterX", &Particle::emitterX, &Particle::setEmitterX)
                         .accessor("emitterY", &Particle::emitterY, &Particle::setEmitterY))

}  // namespace tools::display
