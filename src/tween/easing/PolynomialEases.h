#pragma once

#include "tween/easing/Ease.h"
#include "tween/easing/EaseFamily.h"

namespace tween::easing {

// A polynomial ease of a fixed type and power, so that its holder can make it without arguments.
template <int Type, int Power>
class FixedPolynomial final : public Ease {
 public:
  FixedPolynomial() : Ease(nullptr, nullptr, Type, Power) {}
};

template <int Power>
using PolynomialEases =
    EaseFamily<FixedPolynomial<1, Power>, FixedPolynomial<2, Power>, FixedPolynomial<3, Power>>;

}  // namespace tween::easing
