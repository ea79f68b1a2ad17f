/*
 * Fills the mouth close-up with teeth, wandering bacteria and a mist emitter, and ties a looping
 * sound to how many bacteria are left. The loop starts silent; `open` turns it up, `close` mutes
 * it and `checkBacilas` ends it once fewer than three live. `hit` and `stop` only steer the mist,
 * while deaths arrive through each bacterium's `onDead`. The emitter sits on the global juggler,
 * so `dispose` has to take it off again.
 */
#include "clinic/patient/ColdMouth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "clinic/particles/MouthSprayParticle.h"
#include "clinic/patient/Pictures.h"
#include "clinic/shell/setParams.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "runtime/core/Random.h"
#include "tools/math/geom/Vector2D.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"
#include "tween/easing/Linear.h"

namespace clinic::patient {

using engine::display::DisplayObject;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(ColdMouth, "clinic.patient::ColdMouth", c.base<MouthCloseUp>())

namespace {

constexpr const char* kBacteriaSound = "Bakterijos";

void scaleTo(const Ref<DisplayObject>& target, double duration, double scale,
             const runtime::Value& ease = runtime::Value()) {
  auto v = vars({{"scaleX", scale}, {"scaleY", scale}});
  // Without an ease the property is left out altogether, and the tween keeps its default.
  if (!ease.isUndefined()) v->setProperty("ease", ease);
  BasicTween::to(target, duration, v);
}

}  // namespace

ColdMouth::ColdMouth() {
  bacilasHolder = runtime::make<engine::display::Sprite>();
  auto teeth = Pictures::image("dantys_visi");
  shell::setParams(*teeth, *vars({{"x", -97.15},
                                  {"y", -93.24},
                                  {"rotation", 0},
                                  {"scaleX", 0.896551724137931},
                                  {"scaleY", 0.896551724137931}}));
  mouth->addChild(teeth.get());
  addChild(bacilasHolder.get());
  prt = runtime::make<tools::display::ParticleSystem>(
      particles::MouthSprayParticle::staticClassInfo(), 0.05);
  addChild(prt.get());
  // The juggler gives the emitter its time; without it no mist would move.
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(prt);
  for (int i = 0; i < kBacteria; ++i) {
    auto bacila = runtime::make<Bacila>();
    bacilasHolder->addChild(bacila.get());
    bacilas.push_back(bacila);
    // A random length of up to 80 on the x axis is turned to a random angle, so each one starts
    // within 80 of the centre: length 40 at a quarter turn gives about 0, 40.
    tools::math::geom::Vector2D spot(runtime::Random::next() * 80, 0);
    spot.setAngle(runtime::Random::next() * 2 * std::numbers::pi);
    bacila->setX(spot.x());
    bacila->setY(spot.y());
    bacila->start();
    bacila->onDead = runtime::method(this, &ColdMouth::checkBacilas);
  }
  SoundManager::startLoop(kBacteriaSound, 0, "sound");
}

// Killed bacteria stay in the vector, so its size says nothing about how many are left.
int ColdMouth::living() const {
  return static_cast<int>(std::count_if(bacilas.begin(), bacilas.end(),
                                        [](const Ref<Bacila>& b) { return b->life > 0; }));
}

// Counts afresh instead of subtracting, so a repeated call does no harm, but a bacterium's `life`
// must already be at zero or below when it calls `onDead`.
void ColdMouth::checkBacilas() {
  const int alive = living();
  if (alive == 0) allKilled = true;
  if (alive < 3) SoundManager::stopLoop(kBacteriaSound);
}

void ColdMouth::open() {
  // Adding it again to its own parent brings the close-up in front of its siblings.
  if (auto* holder = parent()) holder->addChild(this);
  for (const Ref<DisplayObject>& part :
       {Ref<DisplayObject>(lips), Ref<DisplayObject>(maske), Ref<DisplayObject>(bacilasHolder)}) {
    part->setScaleX(0.7);
    part->setScaleY(0.7);
  }
  maske->setX(38);
  maske->setY(32);
  BasicTween::to(maske, 0.4, vars({{"x", 0}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}}));
  scaleTo(lips, 0.4, 1);
  scaleTo(bacilasHolder, 0.4, 1);
  SoundManager::playSound("aaa", 1);
  // The same limit as in `checkBacilas`: with two or fewer alive the loop has been stopped and has
  // no volume to raise.
  if (living() > 2) SoundManager::setVolume(kBacteriaSound, 1);
}

// The parts shrink to a tenth but stay in the display list, and `open` sets their scales anew
// before growing them.
void ColdMouth::close() {
  const runtime::Value linear(tween::easing::Linear::easeIn());
  BasicTween::to(maske, 0.3,
                 vars({{"x", 120}, {"y", 85}, {"scaleX", 0.1}, {"scaleY", 0.1}, {"ease", linear}}));
  scaleTo(lips, 0.3, 0.1, linear);
  scaleTo(bacilasHolder, 0.3, 0.1, linear);
  SoundManager::setVolume(kBacteriaSound, 0);
}

bool ColdMouth::hit(const platform::geom::Point& point) {
  // The edge itself is outside: 108, 144 lies exactly 180 away and stops the mist.
  if (std::sqrt(point.x * point.x + point.y * point.y) < 180) {
    prt->setEmitterX(point.x);
    prt->setEmitterY(point.y);
    prt->start();
    // Brings the mist back in front of everything else in the close-up.
    addChild(prt.get());
    return true;
  }
  prt->stop();
  return false;
}

void ColdMouth::stop() {
  prt->stop();
}

void ColdMouth::dispose() {
  for (const Ref<DisplayObject>& part :
       {Ref<DisplayObject>(lips), Ref<DisplayObject>(maske), Ref<DisplayObject>(bacilasHolder)}) {
    // Tweens and juggler are cut off before the base class disposes the parts, so that neither
    // goes on driving them.
    if (part) BasicTween::killTweensOf(part);
  }
  if (prt) {
    if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(prt.get());
  }
  // The dead ones are gone already; disposing is idempotent.
  for (const Ref<Bacila>& bacila : bacilas) bacila->dispose();
  MouthCloseUp::dispose();
}

}  // namespace clinic::patient
