/*
 * Each advance moves the particles already out and then, while started, counts the timer down and
 * emits one particle when it runs out. Particles come from the shared object pool, which is keyed
 * by class, so systems with the same class draw on the same pool. The emitted particle becomes a
 * child of the system, and later passes find it among the children.
 */
#include "tools/display/ParticleSystem.h"

#include "tools/display/Particle.h"
#include "tools/pool/ObjectPool.h"

namespace tools::display {

ParticleSystem::ParticleSystem(const runtime::ClassInfo& objectClass, double interval,
                               engine::display::DisplayObjectContainer* parentHolder)
    : objectClass(&objectClass), timer(interval), parentHolder(parentHolder), _interval(interval) {
  pool::ObjectPool::instance().registerPool(objectClass, kPoolSize, true);
}

void ParticleSystem::advanceTime(double time) {
  // Runs even when stopped, so particles already out keep moving. A new particle gets its first
  // update on the next advance.
  updateParticles(time);
  if (!started) return;
  timer -= time;
  if (timer <= 0) emit();
}

void ParticleSystem::updateParticles(double time) {
  // A particle that leaves during its update lets the next one move into its index, which is
  // then skipped for this pass.
  for (int i = 0; i < numChildren(); ++i) {
    // The reference keeps the child alive if its own update removes it.
    runtime::Ref<engine::display::DisplayObject> child(getChildAt(i));
    if (!child->classInfo().isSubclassOf(*objectClass)) continue;
    if (auto* particle = dynamic_cast<Particle*>(child.get())) particle->update(time);
  }
}

void ParticleSystem::emit() {
  tempParticle = pool::ObjectPool::instance().getObj(*objectClass, params);
  auto particle = runtime::dynamicRef<engine::display::DisplayObject>(tempParticle);
  // Set after the pool has renewed the particle, so the emitter point wins over a position set
  // there.
  particle->setX(_emitterX);
  particle->setY(_emitterY);
  addChild(particle.get());
  // A full interval again, whatever the overshoot: with 0.5, a timer at -0.2 also goes back to
  // 0.5.
  timer = _interval;
}

RUNTIME_DEFINE_CLASS(
    ParticleSystem, "tools.display::ParticleSystem",
    c.base<engine::display::Sprite>()
        .implements<engine::animation::IAnimatable>()
        .accessor("emitterX", &ParticleSystem::emitterX, &ParticleSystem::setEmitterX)
        .accessor("emitterY", &ParticleSystem::emitterY, &ParticleSystem::setEmitterY)
        .accessor("interval", &ParticleSystem::interval, &ParticleSystem::setInterval))

}  // namespace tools::display
