/*
 * Joins a half-size pull-back curve to its mirrored overshoot, switching at p = 0.5.
 */
#include "tween/easing/BackInOut.h"

namespace tween::easing {

BackInOut::BackInOut(double overshoot) {
  _p1 = overshoot;
  _p2 = overshoot * 1.525;
}

double BackInOut::getRatio(double p) {
  double u = p * 2;
  if (u < 1) return 0.5 * u * u * ((_p2 + 1) * u - _p2);
  // At p = 0.5, v is -1 and the sum is -1 + 2, so both halves meet at 0.5.
  double v = u - 2;
  return (v * v * ((_p2 + 1) * v + _p2) + 2) * 0.5;
}

runtime::Ref<Ease> BackInOut::config(std::span<const runtime::Value> args) {
  return runtime::make<BackInOut>(easeArg(args, 0, kDefaultOvershoot));
}

RUNTIME_DEFINE_CLASS(BackInOut, "tween.easing::BackInOut", c.base<Ease>().finalClass())

}  // namespace tween::easing
