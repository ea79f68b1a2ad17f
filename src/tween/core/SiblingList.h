#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/core/RecyclingAllocator.h"

namespace tween {
class BasicTween;
}

namespace tween::core {

// The tweens registered for one target, in registration order. Shared between the registry and
// the tweens of that target; disabled tweens stay until the registry's next sweep.
class SiblingList : public runtime::Object {
 public:
  std::vector<runtime::Ref<BasicTween>, runtime::RecyclingAllocator<runtime::Ref<BasicTween>>>
      tweens;
};

}  // namespace tween::core
