/*
 * Gives Mover setters that only store, and registers x, y and alpha by name, each paired with its
 * setter, for access through the class info.
 */
#include "TweenFloor.h"

#include "runtime/core/ClassInfo.h"

namespace bench {

void Mover::setX(double v) {
  x_ = v;
}
void Mover::setY(double v) {
  y_ = v;
}
void Mover::setAlpha(double v) {
  alpha_ = v;
}

RUNTIME_DEFINE_CLASS(Mover, "bench::Mover",
                     c.base<Object>()
                         .accessor<&Mover::x, &Mover::setX>("x")
                         .accessor<&Mover::y, &Mover::setY>("y")
                         .accessor<&Mover::alpha, &Mover::setAlpha>("alpha"))

}  // namespace bench
