#pragma once

#include "tween/easing/PolynomialEases.h"

namespace tween::easing {

// Quadratic eases (power 1: the progress squared).
class Quad : public PolynomialEases<1> {};

}  // namespace tween::easing
