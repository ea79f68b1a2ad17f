/*
 * Mirrors the pull-back cubic, so that a positive overshoot carries the ratio past 1 before it
 * settles there.
 */
#include "tween/easing/BackOut.h"

namespace tween::easing {

BackOut::BackOut(double overshoot) {
  _p1 = overshoot;
}

double BackOut::getRatio(double p) {
  // q runs from -1 to 0: p = 0 gives -1 + 1 = 0, and p = 1 gives 1.
  double q = p - 1;
  return q * q * ((_p1 + 1) * q + _p1) + 1;
}

runtime::Ref<Ease> BackOut::config(std::span<const runtime::Value> args) {
  return runtime::make<BackOut>(easeArg(args, 0, kDefaultOvershoot));
}

RUNTIME_DEFINE_CLASS(BackOut, "tween.easing::BackOut", c.base<Ease>().finalClass())

}  // namespace tween::easing
