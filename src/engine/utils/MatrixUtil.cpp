/*
 * Computes 2D affine transforms, with a point mapped to (a·x + c·y + tx, b·x + d·y + ty). The
 * prepend functions put the new step before the existing matrix, while the skew function applies
 * it afterwards. Where most of a matrix changes, the new values are all computed from the old ones
 * before they are stored together.
 */
#include "engine/utils/MatrixUtil.h"

#include <cmath>

namespace engine::utils {

using runtime::Ref;

Ref<MatrixUtil::Matrix3D> MatrixUtil::convertTo3D(const Matrix& m, Ref<Matrix3D> result) {
  if (!result) result = runtime::make<Matrix3D>();
  // Starts from the identity, so z passes through unchanged. The layout is column by column, which
  // puts the translation at 12 and 13.
  Matrix3D::Raw raw{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  raw[0] = m.a;
  raw[1] = m.b;
  raw[4] = m.c;
  raw[5] = m.d;
  raw[12] = m.tx;
  raw[13] = m.ty;
  result->setRawData(raw);
  return result;
}

Ref<MatrixUtil::Point> MatrixUtil::transformCoords(const Matrix& m, double x, double y,
                                                   Ref<Point> result) {
  if (!result) result = runtime::make<Point>();
  transformCoords(m, x, y, *result);
  return result;
}

// The coordinates come by value, so they may be read from the very point that receives the result.
void MatrixUtil::transformCoords(const Matrix& m, double x, double y, Point& result) {
  result.x = m.a * x + m.c * y + m.tx;
  result.y = m.d * y + m.b * x + m.ty;
}

void MatrixUtil::skew(Matrix& m, double skewX, double skewY) {
  const double sinX = std::sin(skewX), cosX = std::cos(skewX);
  const double sinY = std::sin(skewY), cosY = std::cos(skewY);
  m.setTo(m.a * cosY - m.b * sinX, m.a * sinY + m.b * cosX, m.c * cosY - m.d * sinX,
          m.c * sinY + m.d * cosX, m.tx * cosY - m.ty * sinX, m.tx * sinY + m.ty * cosX);
}

void MatrixUtil::prependMatrix(Matrix& base, const Matrix& prep) {
  base.setTo(base.a * prep.a + base.c * prep.b, base.b * prep.a + base.d * prep.b,
             base.a * prep.c + base.c * prep.d, base.b * prep.c + base.d * prep.d,
             base.tx + base.a * prep.tx + base.c * prep.ty,
             base.ty + base.b * prep.tx + base.d * prep.ty);
}

// The offset goes through the matrix first: with a scale of 2 and tx 10, prepending 5 gives 20.
// The other four fields stay as they are.
void MatrixUtil::prependTranslation(Matrix& m, double tx, double ty) {
  m.tx += m.a * tx + m.c * ty;
  m.ty += m.b * tx + m.d * ty;
}

void MatrixUtil::prependScale(Matrix& m, double sx, double sy) {
  m.setTo(m.a * sx, m.b * sx, m.c * sy, m.d * sy, m.tx, m.ty);
}

void MatrixUtil::prependRotation(Matrix& m, double angle) {
  const double s = std::sin(angle), c = std::cos(angle);
  m.setTo(m.a * c + m.c * s, m.b * c + m.d * s, m.c * c - m.a * s, m.d * c - m.b * s, m.tx, m.ty);
}

// With both angles equal this gives the same matrix as prependRotation.
void MatrixUtil::prependSkew(Matrix& m, double skewX, double skewY) {
  const double sinX = std::sin(skewX), cosX = std::cos(skewX);
  const double sinY = std::sin(skewY), cosY = std::cos(skewY);
  m.setTo(m.a * cosY + m.c * sinY, m.b * cosY + m.d * sinY, m.c * cosX - m.a * sinX,
          m.d * cosX - m.b * sinX, m.tx, m.ty);
}

}  // namespace engine::utils
