#pragma once

#include "engine/textures/ConcreteTexture.h"

namespace fuzz {

// A texture without GPU storage: the parsers only read its size and scale.
inline runtime::Ref<engine::textures::ConcreteTexture> cpuTexture() {
  return runtime::make<engine::textures::ConcreteTexture>(nullptr, "bgra", 256, 256, false, true,
                                                          false, 1);
}

}  // namespace fuzz
