#pragma once

#include "tween/easing/PolynomialEases.h"

namespace tween::easing {

// Cubic eases (power 2: the progress cubed).
class Cubic : public PolynomialEases<2> {};

}  // namespace tween::easing
