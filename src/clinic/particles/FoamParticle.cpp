/*
 * Runs a pooled bubble through growth, rest and shrinking. renew resets a destroyed bubble at its
 * emitter, and update advances it each step until its scale reaches zero, then returns it to the
 * pool.
 */
#include "clinic/particles/FoamParticle.h"

#include <numbers>

#include "clinic/shell/Game.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "runtime/core/Random.h"
#include "tools/pool/ObjectPool.h"

namespace clinic::particles {

RUNTIME_DEFINE_CLASS(FoamParticle, "clinic.particles::FoamParticle",
                     c.base<tools::display::Particle>().factory<>())

void FoamParticle::create() {
  image_ = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("putos"));
  image_->setPivotX(image_->width() / 2);
  image_->setPivotY(image_->height() / 2);
  image_->setScaleX(3);
  image_->setScaleY(3);
  addChild(image_.get());
  setTouchable(false);
}

void FoamParticle::renew(const runtime::Value& params) {
  this->params = params;
  if (!_destroyed) return;
  _destroyed = false;
  // Pooled bubbles outlive a visit; the picture is taken from the assets loaded now.
  image_->setTexture(shell::Game::assets()->getTexture("putos"));
  _angle = 0;
  setRotation(runtime::Random::next() * 2 * std::numbers::pi);
  setX(_emitterX);
  setY(_emitterY);
  setAlpha(1);
  setScaleX(0.1);
  setScaleY(0.1);
  _speedX = 0;
  _speedY = 0;
  _lifeTime = 0.7;
  state = 0;
}

void FoamParticle::update(double timePassed) {
  // Growing from 0.1 to 0.2 at 0.4 per second takes about 0.25 s. State 1 then ends growth for
  // good, or the bubble would grow again while shrinking.
  if (state == 0) {
    setScaleX(scaleX() + kGrowth * timePassed);
    setScaleY(scaleX());
  }
  if (scaleX() >= kSize) state = 1;
  // Starts about 0.3 s into the 0.7 s life. Shrinking from 0.2 at 0.3 per second takes some 0.67 s
  // more, so the life time goes below zero and the scale, not the time, ends the bubble.
  if (_lifeTime < 0.4) {
    setAlpha(alpha() - timePassed);
    setScaleX(scaleX() - 0.3 * timePassed);
    setScaleY(scaleX());
  }
  _lifeTime -= timePassed;
  if (scaleX() > 0) return;
  runtime::Ref<FoamParticle> self(this);
  removeFromParent();
  tools::pool::ObjectPool::instance().returnObj(*this);
}

}  // namespace clinic::particles
