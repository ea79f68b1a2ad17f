/*
 * Wraps angles, turns a bone's position, skews and scales into a 2D matrix, and uses both to
 * re-express a transform relative to its parent.
 */
#include "bones/utils/TransformUtil.h"

#include <cmath>

namespace bones::utils {

double TransformUtil::formatRadian(double radian) {
  // fmod keeps the sign and leaves a value strictly between −2π and 2π, so one correction by a
  // full turn is enough: 3.5π becomes 1.5π, then −0.5π.
  radian = std::fmod(radian, DOUBLE_PI);
  if (radian > std::numbers::pi) radian -= DOUBLE_PI;
  if (radian < -std::numbers::pi) radian += DOUBLE_PI;
  return radian;
}

void TransformUtil::transformToMatrix(const objects::BoneTransform& transform,
                                      platform::geom::Matrix& matrix) {
  matrix.a = transform.scaleX * std::cos(transform.skewY);
  matrix.b = transform.scaleX * std::sin(transform.skewY);
  matrix.c = -transform.scaleY * std::sin(transform.skewX);
  matrix.d = transform.scaleY * std::cos(transform.skewX);
  matrix.tx = transform.x;
  matrix.ty = transform.y;
}

void TransformUtil::transformPointWithParent(objects::BoneTransform& transform,
                                             const objects::BoneTransform& parent) {
  platform::geom::Matrix m;
  transformToMatrix(parent, m);
  m.invert();
  // Both inputs are copied first: the y formula also needs the old x, which the next assignment
  // overwrites.
  const double x = transform.x;
  const double y = transform.y;
  transform.x = m.a * x + m.c * y + m.tx;
  transform.y = m.d * y + m.b * x + m.ty;
  transform.skewX = formatRadian(transform.skewX - parent.skewX);
  transform.skewY = formatRadian(transform.skewY - parent.skewY);
}

}  // namespace bones::utils
