#pragma once

#include "platform/geom/Matrix.h"
#include "platform/geom/Matrix3D.h"
#include "platform/geom/Point.h"

namespace engine::utils {

// In-place operations on 2D affine matrices; results go into caller objects when given.
class MatrixUtil {
 public:
  MatrixUtil() = delete;

  using Matrix = platform::geom::Matrix;
  using Matrix3D = platform::geom::Matrix3D;
  using Point = platform::geom::Point;

  static runtime::Ref<Matrix3D> convertTo3D(const Matrix& matrix,
                                            runtime::Ref<Matrix3D> resultMatrix = nullptr);
  static runtime::Ref<Point> transformCoords(const Matrix& matrix, double x, double y,
                                             runtime::Ref<Point> resultPoint = nullptr);
  // Plain-pointer variant for the per-frame paths that own their scratch point.
  static void transformCoords(const Matrix& matrix, double x, double y, Point& resultPoint);
  // The skew acts after the matrix, translation included.
  static void skew(Matrix& matrix, double skewX, double skewY);
  // `prep` acts first, then `base`.
  static void prependMatrix(Matrix& base, const Matrix& prep);
  static void prependTranslation(Matrix& matrix, double tx, double ty);
  static void prependScale(Matrix& matrix, double sx, double sy);
  static void prependRotation(Matrix& matrix, double angle);
  static void prependSkew(Matrix& matrix, double skewX, double skewY);
};

}  // namespace engine::utils
