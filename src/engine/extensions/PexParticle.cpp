/*
 * Registers the particle record with the runtime's class system, so it can be created without
 * arguments and its motion, radius, rotation, scale and colour fields reached by name.
 */
#include "engine/extensions/PexParticle.h"

namespace engine::extensions {

// Each entry binds a name straight to a data member with no setter between, so writes are not
// checked. A member added to the class needs its own entry here to be reachable by name.
RUNTIME_DEFINE_CLASS(PexParticle, "engine.extensions::PexParticle",
                     c.base<Particle>()
                         .factory<>()
                         .variable("colorArgb", &PexParticle::colorArgb)
                         .variable("colorArgbDelta", &PexParticle::colorArgbDelta)
                         .variable("startX", &PexParticle::startX)
                         .variable("startY", &PexParticle::startY)
                         .variable("velocityX", &PexParticle::velocityX)
                         .variable("velocityY", &PexParticle::velocityY)
                         .variable("radialAcceleration", &PexParticle::radialAcceleration)
                         .variable("tangentialAcceleration", &PexParticle::tangentialAcceleration)
                         .variable("emitRadius", &PexParticle::emitRadius)
                         .variable("emitRadiusDelta", &PexParticle::emitRadiusDelta)
                         .variable("emitRotation", &PexParticle::emitRotation)
                         .variable("emitRotationDelta", &PexParticle::emitRotationDelta)
                         .variable("rotationDelta", &PexParticle::rotationDelta)
                         .variable("scaleDelta", &PexParticle::scaleDelta))

}  // namespace engine::extensions
