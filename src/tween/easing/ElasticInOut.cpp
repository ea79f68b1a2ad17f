/*
 * Swings with growing strength up to the midpoint and with fading strength after it.
 */
#include "tween/easing/ElasticInOut.h"

namespace tween::easing {

ElasticInOut::ElasticInOut(double amplitude, double period) {
  initElastic(amplitude, period, 0.45);
}

double ElasticInOut::getRatio(double p) {
  double q = p * 2 - 1;
  // At p = 0.5, q is 0 and `_p1 * wave(0)` is -1, so either formula yields 0.5.
  if (p * 2 < 1) return _p1 * std::pow(2, 10 * q) * wave(q) * -0.5;
  return _p1 * std::pow(2, -10 * q) * wave(q) * 0.5 + 1;
}

runtime::Ref<Ease> ElasticInOut::config(std::span<const runtime::Value> args) {
  return runtime::make<ElasticInOut>(easeArg(args, 0, 0), easeArg(args, 1, 0));
}

RUNTIME_DEFINE_CLASS(ElasticInOut, "tween.easing::ElasticInOut", c.base<Ease>().finalClass())

}  // namespace tween::easing
