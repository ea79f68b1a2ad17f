#include "clinic/particles/FoamParticle.h"

#include <numbers>

#include "clinic/shell/Game.h"
#include "engine/display/Image.h"
#include "runtime/core/Random.h"
#include "tools/pool/ObjectPool.h"

namespace clinic::particles {

RUNTIME_DEFINE_CLASS(FoamParticle, "clinic.particles::FoamParticle",
                     c.base<tools::display::Particle>().factory<>())

const FoamParticle::Kind& FoamParticle::kind() const {
  static const Kind foam{"putos", 3, 0.1, 0.4, 0.2, false, false};
  return foam;
}

void FoamParticle::create() {
  auto image =
      runtime::make<engine::display::Image>(shell::Game::assets()->getTexture(kind().texture));
  image_ = image;
  image->setPivotX(image->width() / 2);
  image->setPivotY(image->height() / 2);
  image->setScaleX(kind().imageScale);
  image->setScaleY(kind().imageScale);
  addChild(image.get());
  setTouchable(false);
}

void FoamParticle::renew(const runtime::Value& params) {
  this->params = params;
  if (!_destroyed) return;
  _destroyed = false;
  // Pooled bubbles may outlive a visit; the picture is taken from the assets loaded now.
  image_->setTexture(shell::Game::assets()->getTexture(kind().texture));
  _angle = 0;
  setRotation(runtime::Random::next() * 2 * std::numbers::pi);
  setX(_emitterX);
  setY(_emitterY);
  setAlpha(1);
  setScaleX(kind().startScale);
  setScaleY(kind().startScale);
  _speedX = kind().moves ? -30 + 60 * runtime::Random::next() : 0;
  _speedY = kind().moves ? -30 + 150 * runtime::Random::next() : 0;
  _lifeTime = 0.7;
  state = 0;
}

void FoamParticle::update(double dt) {
  const Kind& k = kind();
  if (k.moves) {
    setX(x() + _speedX * dt);
    setY(y() + _speedY * dt);
    // A fixed amount per update, whatever the frame time.
    _speedY += 2;
  }
  if (state == 0) {
    setScaleX(scaleX() + k.growth * dt);
    setScaleY(scaleX());
  }
  if (scaleX() >= k.target) {
    state = 1;
    if (k.holdsTarget) {
      setScaleX(k.target);
      setScaleY(k.target);
    }
  }
  if (_lifeTime < 0.4) {
    setAlpha(alpha() - dt);
    setScaleX(scaleX() - 0.3 * dt);
    setScaleY(scaleX());
  }
  _lifeTime -= dt;
  if (scaleX() <= 0) leave();
}

void FoamParticle::leave() {
  runtime::Ref<FoamParticle> self(this);
  if (auto* holder = parent()) holder->removeChild(this);
  tools::pool::ObjectPool::instance().returnObj(*this);
}

}  // namespace clinic::particles
