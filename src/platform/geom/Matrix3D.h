#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/geom/Vector3D.h"
#include "runtime/core/Array.h"

namespace platform::geom {

// A 4×4 transform for column vectors, stored by columns: the translation is at 12, 13 and 14.
class Matrix3D : public runtime::Object {
  RUNTIME_CLASS
 public:
  using Raw = std::array<double, 16>;

  // The identity, or the 16 values given.
  Matrix3D();
  explicit Matrix3D(const Raw& raw) : m_(raw) {}

  const Raw& rawData() const { return m_; }
  void setRawData(const Raw& raw) { m_ = raw; }
  // By name the raw data is an Array of 16 Numbers; fewer raise a RangeError.
  runtime::Ref<runtime::Array> rawDataArray() const;
  void setRawDataArray(const runtime::Ref<runtime::Array>& values);
  double determinant() const;
  runtime::Ref<Vector3D> position() const;
  void setPosition(const runtime::Ref<Vector3D>& v);

  void identity();
  // Afterwards this matrix applies itself first, then `lhs`.
  void append(const runtime::Ref<Matrix3D>& lhs);
  // Afterwards this matrix applies `rhs` first, then itself.
  void prepend(const runtime::Ref<Matrix3D>& rhs);
  void appendTranslation(double x, double y, double z);
  void appendScale(double x, double y, double z);
  // A rotation of `degrees` about `axis` through `pivot` (the origin when null).
  void appendRotation(double degrees, const runtime::Ref<Vector3D>& axis,
                      const runtime::Ref<Vector3D>& pivot = nullptr);
  // False, leaving the matrix unchanged, when it has no inverse.
  bool invert();
  // The vector as a point (w = 1); the result's w is the fourth row's product.
  runtime::Ref<Vector3D> transformVector(const runtime::Ref<Vector3D>& v) const;
  // The vector as a direction: no translation.
  runtime::Ref<Vector3D> deltaTransformVector(const runtime::Ref<Vector3D>& v) const;
  runtime::Ref<Matrix3D> clone() const { return runtime::make<Matrix3D>(m_); }
  void copyFrom(const runtime::Ref<Matrix3D>& other) { m_ = other->m_; }
  // 16 values from `index`; `transpose` reads them by rows.
  void copyRawDataFrom(std::span<const double> values, uint32_t index = 0, bool transpose = false);
  // Writes 16 values at `index`, growing `values` as needed.
  void copyRawDataTo(std::vector<double>& values, uint32_t index = 0, bool transpose = false) const;

 private:
  Raw m_;
};

}  // namespace platform::geom
