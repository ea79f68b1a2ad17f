/*
 * Computes a cubic that, for a positive overshoot, dips below zero before climbing to 1.
 */
#include "tween/easing/BackIn.h"

namespace tween::easing {

BackIn::BackIn(double overshoot) {
  _p1 = overshoot;
}

double BackIn::getRatio(double p) {
  // With the default overshoot, p = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
  return p * p * ((_p1 + 1) * p - _p1);
}

runtime::Ref<Ease> BackIn::config(std::span<const runtime::Value> args) {
  return runtime::make<BackIn>(easeArg(args, 0, kDefaultOvershoot));
}

RUNTIME_DEFINE_CLASS(BackIn, "tween.easing::BackIn", c.base<Ease>().finalClass())

}  // namespace tween::easing
