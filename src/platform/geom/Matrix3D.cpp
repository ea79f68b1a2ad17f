/*
 * Combines, inverts and applies 4×4 transforms held as sixteen doubles, where the element at (row,
 * col) sits at index col * 4 + row. The append methods build a matrix for their step and pass it
 * to append, which, like prepend, relies on multiply. determinant and invert share one elimination
 * routine. Vectors and arrays handed out are new objects, so changing them does not change the
 * matrix until they are assigned back.
 */
#include "platform/geom/Matrix3D.h"

#include <cmath>
#include <numbers>

#include "runtime/core/Error.h"

namespace platform::geom {

using runtime::make;
using runtime::Ref;

namespace {

constexpr Matrix3D::Raw kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The product applies `r` first and `l` second. It is built in a separate array, so callers may
// assign it over one of the operands or pass the same matrix twice.
Matrix3D::Raw multiply(const Matrix3D::Raw& l, const Matrix3D::Raw& r) {
  Matrix3D::Raw out{};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += l[k * 4 + row] * r[col * 4 + k];
      out[col * 4 + row] = sum;
    }
  }
  return out;
}

// Gauss-Jordan elimination with partial pivoting; the determinant is 0 when singular.
double invertInto(Matrix3D::Raw m, Matrix3D::Raw& inverse) {
  // Each row operation done on `m` is repeated here, so once `m` has been reduced to the identity
  // this holds the inverse. `m` is a by-value copy, which keeps the caller's matrix intact.
  inverse = kIdentity;
  double det = 1;
  auto at = [](Matrix3D::Raw& a, int row, int col) -> double& { return a[col * 4 + row]; };
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    // Taking the largest entry on or below the diagonal avoids dividing by a zero or needlessly
    // small pivot.
    for (int row = col + 1; row < 4; ++row) {
      if (std::fabs(at(m, row, col)) > std::fabs(at(m, pivot, col))) pivot = row;
    }
    // The largest candidate being 0 means the column has no usable pivot. `inverse` is left half
    // reduced here, so callers must not use it after a 0.
    if (at(m, pivot, col) == 0) return 0;
    if (pivot != col) {
      // Swapping two rows flips the sign of the determinant.
      det = -det;
      for (int k = 0; k < 4; ++k) {
        std::swap(at(m, pivot, k), at(m, col, k));
        std::swap(at(inverse, pivot, k), at(inverse, col, k));
      }
    }
    double p = at(m, col, col);
    // The determinant is the product of the pivots, so each is taken before its row is divided to
    // 1. A diagonal of 2, 3, 4, 1 gives 24.
    det *= p;
    for (int k = 0; k < 4; ++k) {
      at(m, col, k) /= p;
      at(inverse, col, k) /= p;
    }
    // Clears the column above the diagonal as well as below it, so no back substitution is needed
    // afterwards.
    for (int row = 0; row < 4; ++row) {
      // Must be a copy: the loop below overwrites this very element when k reaches col, while
      // later columns still need the factor.
      double f = at(m, row, col);
      if (row == col || f == 0) continue;
      for (int k = 0; k < 4; ++k) {
        at(m, row, k) -= f * at(m, col, k);
        at(inverse, row, k) -= f * at(inverse, col, k);
      }
    }
  }
  return det;
}

Ref<Matrix3D> translation(double x, double y, double z) {
  Matrix3D::Raw t = kIdentity;
  t[12] = x;
  t[13] = y;
  t[14] = z;
  return make<Matrix3D>(t);
}

}  // namespace

Matrix3D::Matrix3D() : m_(kIdentity) {}

Ref<runtime::Array> Matrix3D::rawDataArray() const {
  return make<runtime::Array>(std::vector<runtime::Value>(m_.begin(), m_.end()));
}

void Matrix3D::setRawDataArray(const Ref<runtime::Array>& values) {
  // Checked before the first write, so a short array leaves the matrix as it was. Values past the
  // sixteenth are ignored.
  if (values->length() < 16) runtime::raise<runtime::RangeError>("A Matrix3D needs 16 raw values.");
  for (uint32_t i = 0; i < 16; ++i) m_[i] = values->get(i).toNumber();
}

double Matrix3D::determinant() const {
  // Runs the full elimination for the determinant and drops the inverse, so it costs as much as
  // invert.
  Raw unused;
  return invertInto(m_, unused);
}

Ref<Vector3D> Matrix3D::position() const {
  return make<Vector3D>(m_[12], m_[13], m_[14]);
}

// The w of `v` is ignored, and the rest of the matrix stays as it is.
void Matrix3D::setPosition(const Ref<Vector3D>& v) {
  m_[12] = v->x;
  m_[13] = v->y;
  m_[14] = v->z;
}

void Matrix3D::identity() {
  m_ = kIdentity;
}

void Matrix3D::append(const Ref<Matrix3D>& lhs) {
  // With column vectors the later transform stands on the left; prepend puts its argument on the
  // right for the opposite order.
  m_ = multiply(lhs->m_, m_);
}

void Matrix3D::prepend(const Ref<Matrix3D>& rhs) {
  m_ = multiply(m_, rhs->m_);
}

void Matrix3D::appendTranslation(double x, double y, double z) {
  append(translation(x, y, z));
}

// Since the scale comes last, it multiplies the existing translation too.
void Matrix3D::appendScale(double x, double y, double z) {
  Raw s = kIdentity;
  s[0] = x;
  s[5] = y;
  s[10] = z;
  append(make<Matrix3D>(s));
}

void Matrix3D::appendRotation(double degrees, const Ref<Vector3D>& axis,
                              const Ref<Vector3D>& pivot) {
  // Works on a copy, so the caller's axis keeps its length.
  Ref<Vector3D> u = axis->clone();
  u->normalize();
  // Takes degrees, unlike Matrix::rotate, which takes radians. For 90 degrees about z, c is 0 and
  // s is 1 up to rounding, so the first column becomes (0, 1, 0) and the x axis turns onto the y
  // axis.
  double rad = degrees * std::numbers::pi / 180;
  double c = std::cos(rad), s = std::sin(rad), t = 1 - c;
  double x = u->x, y = u->y, z = u->z;
  // Columns of the rotation about a unit axis.
  Raw r = {t * x * x + c,
           t * x * y + z * s,
           t * x * z - y * s,
           0,
           t * x * y - z * s,
           t * y * y + c,
           t * y * z + x * s,
           0,
           t * x * z + y * s,
           t * y * z - x * s,
           t * z * z + c,
           0,
           0,
           0,
           0,
           1};
  // Moves the pivot to the origin, rotates there and moves back; the three steps must stay in this
  // order. For 180 degrees about z with pivot (1, 0, 0), the point (2, 0, 0) goes to (1, 0, 0),
  // then (-1, 0, 0), then (0, 0, 0).
  if (pivot) appendTranslation(-pivot->x, -pivot->y, -pivot->z);
  append(make<Matrix3D>(r));
  if (pivot) appendTranslation(pivot->x, pivot->y, pivot->z);
}

bool Matrix3D::invert() {
  // Kept apart from m_ because a failed elimination leaves partial values in it.
  Raw inverse;
  if (invertInto(m_, inverse) == 0) return false;
  m_ = inverse;
  return true;
}

// There is no division by w here; with a perspective matrix the caller has to divide x, y and z by
// the returned w. With a fourth row of 0, 0, 0, 1 it is simply 1.
Ref<Vector3D> Matrix3D::transformVector(const Ref<Vector3D>& v) const {
  double x = v->x, y = v->y, z = v->z;
  return make<Vector3D>(
      m_[0] * x + m_[4] * y + m_[8] * z + m_[12], m_[1] * x + m_[5] * y + m_[9] * z + m_[13],
      m_[2] * x + m_[6] * y + m_[10] * z + m_[14], m_[3] * x + m_[7] * y + m_[11] * z + m_[15]);
}

Ref<Vector3D> Matrix3D::deltaTransformVector(const Ref<Vector3D>& v) const {
  double x = v->x, y = v->y, z = v->z;
  // The result's w is set to 0 without consulting the fourth row.
  return make<Vector3D>(m_[0] * x + m_[4] * y + m_[8] * z, m_[1] * x + m_[5] * y + m_[9] * z,
                        m_[2] * x + m_[6] * y + m_[10] * z, 0);
}

void Matrix3D::copyRawDataFrom(std::span<const double> values, uint32_t index, bool transpose) {
  // Raised before anything is stored, so the matrix keeps its old values on failure.
  if (values.size() < size_t(index) + 16)
    runtime::raise<runtime::RangeError>("A Matrix3D needs 16 raw values.");
  for (int i = 0; i < 16; ++i) {
    // Swaps row and column: in row order the value at i = 3 belongs to row 0, column 3, so it
    // lands at 12, the x translation.
    int at = transpose ? (i % 4) * 4 + i / 4 : i;
    m_[at] = values[index + i];
  }
}

void Matrix3D::copyRawDataTo(std::vector<double>& values, uint32_t index, bool transpose) const {
  // Grows but never shrinks the vector; entries before `index` keep their values, and new ones
  // there are 0.
  if (values.size() < size_t(index) + 16) values.resize(size_t(index) + 16);
  for (int i = 0; i < 16; ++i) {
    // The same index swap as in copyRawDataFrom, so writing and reading back with equal flags
    // restores the matrix.
    int from = transpose ? (i % 4) * 4 + i / 4 : i;
    values[index + i] = m_[from];
  }
}

RUNTIME_DEFINE_CLASS(Matrix3D, "platform.geom::Matrix3D",
                     c.base<runtime::Object>()
                         .factoryFn([](std::span<const runtime::Value> v) -> Ref<runtime::Object> {
                           auto m = make<Matrix3D>();
                           // With no argument, or a null or undefined one, the new matrix stays
                           // the identity.
                           if (!v.empty() && !v[0].isNullish())
                             m->setRawDataArray(runtime::fromValue<Ref<runtime::Array>>(v[0]));
                           return m;
                         })
                         .accessor("rawData", &Matrix3D::rawDataArray, &Matrix3D::setRawDataArray)
                         .accessor("determinant", &Matrix3D::determinant)
                         .accessor("position", &Matrix3D::position, &Matrix3D::setPosition)
                         .method("identity", &Matrix3D::identity)
                         .method("append", &Matrix3D::append)
                         .method("prepend", &Matrix3D::prepend)
                         .method("appendTranslation", &Matrix3D::appendTranslation)
                         .method("appendScale", &Matrix3D::appendScale)
                         .method("appendRotation", &Matrix3D::appendRotation)
                         .method("invert", &Matrix3D::invert)
                         .method("transformVector", &Matrix3D::transformVector)
                         .method("deltaTransformVector", &Matrix3D::deltaTransformVector)
                         .method("clone", &Matrix3D::clone)
                         .method("copyFrom", &Matrix3D::copyFrom))

}  // namespace platform::geom
