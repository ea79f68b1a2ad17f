/*
 * Produces an oscillation whose swing grows towards the end, where the ratio reaches 1.
 */
#include "tween/easing/ElasticIn.h"

namespace tween::easing {

ElasticIn::ElasticIn(double amplitude, double period) {
  initElastic(amplitude, period, 0.3);
}

double ElasticIn::getRatio(double p) {
  // q runs from -1 to 0; at p = 1 the power is 1 and `_p1 * wave(0)` is -1, which the negation
  // turns into 1.
  double q = p - 1;
  return -(_p1 * std::pow(2, 10 * q) * wave(q));
}

runtime::Ref<Ease> ElasticIn::config(std::span<const runtime::Value> args) {
  return runtime::make<ElasticIn>(easeArg(args, 0, 0), easeArg(args, 1, 0));
}

RUNTIME_DEFINE_CLASS(ElasticIn, "tween.easing::ElasticIn", c.base<Ease>().finalClass())

}  // namespace tween::easing
