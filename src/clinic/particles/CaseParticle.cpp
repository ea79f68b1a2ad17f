/*
 * Gives pooled particles their shared start and end. create builds the centred picture once,
 * revive resets a destroyed particle at its emitter, and leave takes it off the display and
 * returns it to the pool.
 */
#include "clinic/particles/CaseParticle.h"

#include <numbers>

#include "clinic/shell/Game.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "runtime/core/Random.h"
#include "tools/pool/ObjectPool.h"

namespace clinic::particles {

RUNTIME_DEFINE_CLASS(CaseParticle, "clinic.particles::CaseParticle",
                     c.base<tools::display::Particle>())

void CaseParticle::create() {
  auto image = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture(texture_));
  image->setPivotX(image->width() / 2);
  image->setPivotY(image->height() / 2);
  // This scale belongs to the picture, so setScale, which acts on the particle, multiplies with
  // it.
  image->setScaleX(scale_);
  image->setScaleY(scale_);
  addChild(image.get());
  setTouchable(false);
}

bool CaseParticle::revive(const runtime::Value& params) {
  this->params = params;
  // A particle still alive takes the new params but keeps its position and state.
  if (!_destroyed) return false;
  _destroyed = false;
  _angle = 0;
  setRotation(runtime::Random::next() * 2 * std::numbers::pi);
  setX(_emitterX);
  setY(_emitterY);
  state = 0;
  return true;
}

void CaseParticle::setScale(double value) {
  setScaleX(value);
  setScaleY(value);
}

void CaseParticle::leave() {
  // Removal from the parent may drop the last other reference, so this one keeps the object alive
  // for the pool call.
  runtime::Ref<CaseParticle> self(this);
  if (auto* holder = parent()) holder->removeChild(this);
  tools::pool::ObjectPool::instance().returnObj(*this);
}

}  // namespace clinic::particles
