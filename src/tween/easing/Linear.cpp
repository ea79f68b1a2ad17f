/*
 * Returns the progress unchanged, through one shared instance made on first use.
 */
#include "tween/easing/Linear.h"

namespace tween::easing {

// Type 1 with power 0 computes 1 - (1 - p), which is p.
Linear::Linear() : Ease(nullptr, nullptr, 1, 0) {}

const runtime::Ref<Ease>& Linear::easeNone() {
  static const runtime::Ref<Ease> instance = runtime::make<Linear>();
  return instance;
}

RUNTIME_DEFINE_CLASS(Linear, "tween.easing::Linear", c.base<Ease>().finalClass())

}  // namespace tween::easing
