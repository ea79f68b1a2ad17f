#pragma once

#include <string>

#include "platform/geom/Point.h"

namespace platform::geom {

// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
class Matrix : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit Matrix(double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0,
                  double ty = 0)
      : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

  void identity() { setTo(1, 0, 0, 1, 0, 0); }
  // A singular matrix becomes zero with its translation negated.
  void invert();
  // Afterwards this matrix applies itself first, then `m`.
  void concat(const runtime::Ref<Matrix>& m);
  void translate(double dx, double dy);
  void scale(double sx, double sy);
  // Appends a rotation by `angle` radians.
  void rotate(double angle);
  void createBox(double scaleX, double scaleY, double rotation = 0, double tx = 0, double ty = 0);
  runtime::Ref<Point> transformPoint(const runtime::Ref<Point>& p) const;
  // Without the translation.
  runtime::Ref<Point> deltaTransformPoint(const runtime::Ref<Point>& p) const;
  runtime::Ref<Matrix> clone() const;
  void copyFrom(const runtime::Ref<Matrix>& m);
  void setTo(double a, double b, double c, double d, double tx, double ty);
  // "(a=1, b=0, c=0, d=1, tx=0, ty=0)"
  std::string toString() const override;

  double a, b, c, d, tx, ty;
};

}  // namespace platform::geom
