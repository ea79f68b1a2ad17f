/*
 * Ties a foam emitter to the spray's position: create puts it on the juggler, spray moves and
 * starts it or stops it, and release takes it off the juggler again.
 */
#include "clinic/patient/Foam.h"

#include "clinic/particles/FoamParticle.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"

namespace clinic::patient {

using tools::display::ParticleSystem;

runtime::Ref<ParticleSystem> Foam::create() {
  auto prt = runtime::make<ParticleSystem>(particles::FoamParticle::staticClassInfo(), 0.05);
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(prt);
  return prt;
}

bool Foam::spray(ParticleSystem& prt, engine::display::DisplayObjectContainer& holder,
                 const platform::geom::Point& point, bool onPart) {
  if (!onPart) {
    prt.stop();
    return false;
  }
  // `point` has to be in `holder`'s coordinates, since the emitter becomes its child.
  prt.setEmitterX(point.x);
  prt.setEmitterY(point.y);
  prt.start();
  holder.addChild(&prt);
  return true;
}

void Foam::release(ParticleSystem* prt) {
  if (!prt) return;
  if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(prt);
}

}  // namespace clinic::patient
