/*
 * Registers the interface with the runtime, so that other classes can declare it.
 */
#include "engine/animation/IAnimatable.h"

namespace engine::animation {
RUNTIME_DEFINE_CLASS(IAnimatable, "engine.animation::IAnimatable", c.interface())
}  // namespace engine::animation
