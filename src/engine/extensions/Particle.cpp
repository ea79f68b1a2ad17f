/*
 * Registers the particle's fields with the runtime under their own names, as plain variables
 * without accessors, so a write through the runtime changes the state that `ParticleSystem` reads
 * in its next step, with no check between.
 */
#include "engine/extensions/Particle.h"

#include "runtime/core/ClassInfo.h"

namespace engine::extensions {

RUNTIME_DEFINE_CLASS(Particle, "engine.extensions::Particle",
                     c.factory<>()
                         .variable("x", &Particle::x)
                         .variable("y", &Particle::y)
                         .variable("scale", &Particle::scale)
                         .variable("rotation", &Particle::rotation)
                         .variable("color", &Particle::color)
                         .variable("alpha", &Particle::alpha)
                         .variable("currentTime", &Particle::currentTime)
                         .variable("totalTime", &Particle::totalTime))

}  // namespace engine::extensions
