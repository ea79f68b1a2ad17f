#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"

namespace platform::geom {

// A position or offset in two dimensions. Object arguments are references as the script passes
// them: a null one raises the null-reference error.
class Point : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit Point(double x = 0, double y = 0) : x(x), y(y) {}

  double length() const;
  runtime::Ref<Point> add(const runtime::Ref<Point>& v) const;
  runtime::Ref<Point> subtract(const runtime::Ref<Point>& v) const;
  runtime::Ref<Point> clone() const;
  bool equals(const runtime::Ref<Point>& p) const { return x == p->x && y == p->y; }
  // Scales the vector to `thickness`; a zero vector stays as it is.
  void normalize(double thickness);
  void offset(double dx, double dy);
  void setTo(double x, double y);
  void copyFrom(const runtime::Ref<Point>& p) { setTo(p->x, p->y); }
  // "(x=1, y=2)"
  std::string toString() const override;

  static double distance(const runtime::Ref<Point>& a, const runtime::Ref<Point>& b);
  // `f` = 1 gives `a`, 0 gives `b`.
  static runtime::Ref<Point> interpolate(const runtime::Ref<Point>& a, const runtime::Ref<Point>& b,
                                         double f);
  // The point at `len` from the origin in direction `angle` (radians).
  static runtime::Ref<Point> polar(double len, double angle);

  double x;
  double y;
};

}  // namespace platform::geom
