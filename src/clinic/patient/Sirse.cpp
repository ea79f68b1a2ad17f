/*
 * Animates a flying insect in two layers, so that separate motions add up: the outer object
 * crosses the scene while the inner `sirse` sprite wanders or bobs. The constructor starts the
 * wandering; `initFlyingAround` replaces it with crossing and bobbing and joins the juggler, which
 * drives the wing beat through `advanceTime`. The motions loop by naming their own method as
 * `onComplete`, so they last until a touch or `dispose` kills their tweens.
 */
#include "clinic/patient/Sirse.h"

#include <cmath>
#include <numbers>

#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "clinic/table/HoneyTable.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/events/TouchPhase.h"
#include "runtime/core/Random.h"
#include "tools/display/Marker.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"
#include "tween/easing/Linear.h"

namespace clinic::patient {

using runtime::Random;
using runtime::Ref;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Sirse, "clinic.patient::Sirse",
                     c.base<engine::display::Sprite>().implements<engine::animation::IAnimatable>())

namespace {

engine::animation::Juggler* juggler() {
  return engine::core::Engine::juggler();
}

Ref<engine::display::Image> wing() {
  auto image = Pictures::image("sirse_wing");
  // The wing turns about this point when `advanceTime` rotates it.
  image->setPivotX(4);
  image->setPivotY(20);
  return image;
}

}  // namespace

Sirse::Sirse() {
  sirse = runtime::make<engine::display::Sprite>();
  addChild(sirse.get());
  auto body = Pictures::centred("sirse");
  wingl = wing();
  sirse->addChild(wingl.get());
  // Mirrors the same picture for the left side; the two wings then take opposite rotations.
  wingl->setScaleX(-1);
  wingr = wing();
  sirse->addChild(wingr.get());
  wingr->setX(4);
  wingl->setX(-4);
  wingr->setY(5);
  wingl->setY(5);
  sirse->addChild(runtime::make<tools::display::Marker>(0, 0).get());
  sirse->addChild(body.get());
  startPos = runtime::make<platform::geom::Point>(x(), y());
  moveFly();
  addEventListener(engine::events::TouchEvent::TOUCH, runtime::method(this, &Sirse::onTouch));
}

void Sirse::initFlyingAround() {
  // The crossing goes to `-x()`, and 0 would mirror to itself and not move. From -500 the bee
  // flies to 500, then back, 4 s each way.
  if (x() == 0) setX(-500);
  // Ends the wandering of `moveFly`, whose tween would compete with `moveUpDown` for the inner
  // sprite's y.
  BasicTween::killTweensOf(sirse);
  if (auto* j = juggler()) j->add(Ref<Sirse>(this));
  BasicTween::to(Ref<Sirse>(this), 4,
                 vars({{"x", -x()},
                       {"ease", tween::easing::Linear::easeIn()},
                       {"onComplete", runtime::method(this, &Sirse::initFlyingAround)}}));
  moveUpDown();
}

// Picks a random point within 50 units of the inner sprite's origin, reached in 0.5 to 1.5 s. With
// c = 0.25 and m = 0.5 the angle is a quarter turn and the point is (0, 25).
void Sirse::moveFly() {
  const double c = Random::next();
  const double m = Random::next();
  const double angle = 2 * std::numbers::pi * c;
  const double d = Random::next();
  BasicTween::to(sirse, d + 0.5,
                 vars({{"x", 50 * m * std::cos(angle)},
                       {"y", 50 * m * std::sin(angle)},
                       {"onComplete", runtime::method(this, &Sirse::moveFly)}}));
}

void Sirse::moveUpDown() {
  // The sign of the last goal picks the next side. From the initial 200, a draw of 0.4 gives -80,
  // and then a draw of 0.3 gives 60.
  up = up < 0 ? Random::next() * 200 : Random::next() * -200;
  const double d = Random::next();
  BasicTween::to(sirse, d + 1.5,
                 vars({{"y", up}, {"onComplete", runtime::method(this, &Sirse::moveUpDown)}}));
}

// Swings the wings between 0 and 0.7 radians, turning `sp` round at each end. At 50 per second a
// step of 1/60 s is about 0.83, more than the whole range, so the wings then jump from one end to
// the other on each call. Setting the angle back to the limit keeps a shorter next step from
// leaving it outside and reversing `sp` again.
void Sirse::advanceTime(double passedTime) {
  wingr->setRotation(wingr->rotation() + sp * passedTime);
  wingl->setRotation(-wingr->rotation());
  if (wingr->rotation() > 0.7) {
    sp = -sp;
    wingr->setRotation(0.7);
    wingl->setRotation(-0.7);
  }
  if (wingr->rotation() < 0) {
    sp = -sp;
    wingr->setRotation(0);
    wingl->setRotation(0);
  }
}

void Sirse::onTouch(engine::events::TouchEvent* event) {
  const auto touches = event->getTouches(this);
  if (touches.empty()) return;
  // A falling bee touched again spins and falls anew from where it is.
  if (touches.front()->phase() == engine::events::TouchPhase::BEGAN) knockDown();
}

void Sirse::knockDown() {
  if (auto* j = juggler()) j->remove(this);
  BasicTween::killTweensOf(sirse);
  BasicTween::to(sirse, 0.7, vars({{"rotation", Random::next() > 0.5 ? 6 : -6}}));
  Ref<Sirse> self(this);
  // The back easing first lifts the bee a little, then drops it 400 units. The callback's own
  // reference keeps the bee alive until it has been removed and disposed.
  BasicTween::to(self, 0.7,
                 vars({{"y", y() + 400},
                       {"ease", tween::easing::Back::easeIn()},
                       {"onComplete", runtime::fn([self] {
                          self->removeFromParent();
                          self->dispose();
                        })}}));
  // Set before the table's check, although the bee is still falling.
  removed = true;
  scene::Scene::honeyTable->check();
  tools::utils::SoundManager::playSound("kick_fly", 1, 0, false);
}

void Sirse::dispose() {
  if (auto* j = juggler()) j->remove(this);
  BasicTween::killTweensOf(Ref<Sirse>(this));
  BasicTween::killTweensOf(sirse);
  Sprite::dispose();
}

}  // namespace clinic::patient
