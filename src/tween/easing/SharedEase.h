#pragma once

#include "tween/easing/Ease.h"

namespace tween::easing {

// Base of the configurable eases: `ease()` is the class's own instance with default settings.
template <class Self>
class SharedEase : public Ease {
 public:
  static const runtime::Ref<Ease>& ease() {
    static const runtime::Ref<Ease> e = runtime::make<Self>();
    return e;
  }
};

}  // namespace tween::easing
