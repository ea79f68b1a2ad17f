/*
 * Converts bone transforms to matrices, makes them relative to a parent, wraps angles and eases
 * tween values. The functions are stateless; transformPointWithParent builds the parent's matrix
 * with transformToMatrix and normalizes the resulting angles with formatRadian.
 */
#include "bones/objects/TransformUtil.h"

#include <cmath>

namespace bones::objects {

double TransformUtil::formatRadian(double radian) {
  // fmod keeps the sign and leaves a magnitude below 2π, so one correction is enough: 3π/2 becomes
  // −π/2.
  radian = std::fmod(radian, DOUBLE_PI);
  if (radian > std::numbers::pi) radian -= DOUBLE_PI;
  if (radian < -std::numbers::pi) radian += DOUBLE_PI;
  return radian;
}

void TransformUtil::transformToMatrix(const BoneTransform& transform,
                                      platform::geom::Matrix& matrix) {
  matrix.a = transform.scaleX * std::cos(transform.skewY);
  matrix.b = transform.scaleX * std::sin(transform.skewY);
  matrix.c = -transform.scaleY * std::sin(transform.skewX);
  matrix.d = transform.scaleY * std::cos(transform.skewX);
  matrix.tx = transform.x;
  matrix.ty = transform.y;
}

void TransformUtil::transformPointWithParent(BoneTransform& transform,
                                             const BoneTransform& parent) {
  platform::geom::Matrix m;
  transformToMatrix(parent, m);
  m.invert();
  // Both inputs are saved because x is overwritten before y is computed from it.
  const double x = transform.x;
  const double y = transform.y;
  transform.x = m.a * x + m.c * y + m.tx;
  transform.y = m.d * y + m.b * x + m.ty;
  transform.skewX = formatRadian(transform.skewX - parent.skewX);
  transform.skewY = formatRadian(transform.skewY - parent.skewY);
}

double TransformUtil::getEaseValue(double value, double easing) {
  double curve;
  double strength;
  if (easing > 1) {
    curve = 0.5 * (1 - std::cos(value * std::numbers::pi));
    strength = easing - 1;
  } else if (easing > 0) {
    curve = std::sin(value * HALF_PI);
    strength = easing;
  } else if (easing < 0) {
    curve = 1 - std::cos(value * HALF_PI);
    strength = -easing;
  } else {
    return std::nan("");
  }
  // Blends linear progress with the curve: value 0.5 at easing 0.5 has the curve sin(π/4) ≈ 0.707,
  // hence about 0.604.
  return (curve - value) * strength + value;
}

}  // namespace bones::objects
