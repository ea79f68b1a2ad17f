/*
 * Builds the shared particle effects on first request and keeps them in one static set of slots. A
 * `create` method returns the filled slot at once, or lets `build` make the effect and then
 * adjusts it. `dispose` empties the slots, so the next request builds afresh.
 */
#include "clinic/scene/Particles.h"

#include "clinic/shell/EmbeddedAssets.h"
#include "clinic/shell/Game.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"

namespace clinic::scene {

// A function-local static is built on the first call, so the slots do not depend on the start-up
// order of other statics.
Particles::Slots& Particles::slots() {
  static Slots s;
  return s;
}

Particles::Effect Particles::build(const char* config, const char* texture) {
  auto effect = runtime::make<engine::extensions::PexParticleSystem>(
      shell::EmbeddedAssets::xml(config), shell::Game::assets()->getTexture(texture));
  // The juggler advances the effect's time; without one the effect is still built and returned.
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(effect);
  return effect;
}

Particles::Effect Particles::createTableParticle() {
  Effect& slot = slots().tableParticle;
  if (slot) return slot;
  slot = build(MouthParticleConfig, "tableparticleTexture");
  // With no emitter variance the particles all start at one point, and with no gravity they fly
  // straight. These settings are made only on the first build, so changes a caller makes to the
  // shared effect last until `dispose`.
  slot->setEmitterXVariance(0);
  slot->setEmitterYVariance(0);
  slot->setSpeed(120);
  slot->setMaxNumParticles(50);
  slot->setGravityX(0);
  slot->setGravityY(0);
  slot->setScaleY(1);
  slot->setScaleX(1);
  slot->setLifespanVariance(0.7);
  return slot;
}

Particles::Effect Particles::createFinishParticle() {
  Effect& slot = slots().finishParticle;
  if (slot) return slot;
  slot = build(FinishParticleConfig, "finishParticleTexture");
  slot->startColor()->alpha = 1;
  return slot;
}

Particles::Effect Particles::createSeawaterParticle() {
  Effect& slot = slots().seawaterParticle;
  if (slot) return slot;
  slot = build(SeawaterParticleConfig, "creamTexture");
  slot->setSpeed(250);
  slot->setLifespan(0.15);
  slot->setEmitAngleVariance(0.25);
  // The variance goes both ways around the lifespan of 0.15, so particles live between 0.05 and
  // 0.25 seconds.
  slot->setLifespanVariance(0.1);
  slot->setBlendFactorDestination("destinationAlpha");
  slot->setBlendFactorSource("one");
  slot->setMaxNumParticles(30);
  slot->setStartSize(7);
  return slot;
}

Particles::Effect Particles::createCreamParticle() {
  return slots().creamParticle;
}

void Particles::dispose() {
  Slots& s = slots();
  for (Effect* slot : {&s.tableParticle, &s.microbesParticle, &s.noseParticle, &s.finishParticle,
                       &s.creamParticle, &s.seawaterParticle}) {
    if (*slot) {
      (*slot)->dispose();
      // An emptied slot is what makes the next request build again; a slot left filled would hand
      // out the disposed effect.
      slot->reset();
    }
  }
}

}  // namespace clinic::scene
