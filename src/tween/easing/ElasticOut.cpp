/*
 * Starts from 0 with a wide swing that decays around 1.
 */
#include "tween/easing/ElasticOut.h"

namespace tween::easing {

ElasticOut::ElasticOut(double amplitude, double period) {
  initElastic(amplitude, period, 0.3);
}

double ElasticOut::getRatio(double p) {
  // The decay never reaches zero: with the default settings, p = 1 still leaves about 0.0005 above
  // 1.
  return _p1 * std::pow(2, -10 * p) * wave(p) + 1;
}

runtime::Ref<Ease> ElasticOut::config(std::span<const runtime::Value> args) {
  return runtime::make<ElasticOut>(easeArg(args, 0, 0), easeArg(args, 1, 0));
}

RUNTIME_DEFINE_CLASS(ElasticOut, "tween.easing::ElasticOut", c.base<Ease>().finalClass())

}  // namespace tween::easing
