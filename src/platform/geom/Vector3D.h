#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"

namespace platform::geom {

// A point or direction in three dimensions; `w` carries a fourth component for projections.
class Vector3D : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit Vector3D(double x = 0, double y = 0, double z = 0, double w = 0)
      : x(x), y(y), z(z), w(w) {}

  double length() const;
  double lengthSquared() const { return x * x + y * y + z * z; }
  runtime::Ref<Vector3D> add(const runtime::Ref<Vector3D>& v) const;
  runtime::Ref<Vector3D> subtract(const runtime::Ref<Vector3D>& v) const;
  runtime::Ref<Vector3D> crossProduct(const runtime::Ref<Vector3D>& v) const;
  double dotProduct(const runtime::Ref<Vector3D>& v) const;
  // Makes the vector one long and returns its former length; a zero vector stays.
  double normalize();
  void scaleBy(double s);
  void incrementBy(const runtime::Ref<Vector3D>& v);
  void decrementBy(const runtime::Ref<Vector3D>& v);
  void negate();
  // Compares x, y and z, and w too when `allFour`.
  bool equals(const runtime::Ref<Vector3D>& v, bool allFour = false) const;
  runtime::Ref<Vector3D> clone() const;
  void copyFrom(const runtime::Ref<Vector3D>& v);
  void setTo(double x, double y, double z);
  // "Vector3D(1, 2, 3)"
  std::string toString() const override;

  static double distance(const runtime::Ref<Vector3D>& a, const runtime::Ref<Vector3D>& b);

  double x, y, z, w;
};

}  // namespace platform::geom
