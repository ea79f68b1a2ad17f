/*
 * Does the arithmetic for 3D vectors that carry a fourth component, w. add, subtract, crossProduct
 * and clone return new vectors; normalize, scaleBy, negate and the increment methods change x, y
 * and z in place. w stays out of the sums and products here, and the in-place methods leave it
 * untouched, so code that depends on it has to set it itself.
 */
#include "platform/geom/Vector3D.h"

#include <cmath>

#include "platform/geom/Arguments.h"
#include "runtime/core/Conversions.h"

namespace platform::geom {

using runtime::make;
using runtime::Ref;

double Vector3D::length() const {
  return std::sqrt(lengthSquared());
}

Ref<Vector3D> Vector3D::add(const Ref<Vector3D>& v) const {
  return make<Vector3D>(x + v->x, y + v->y, z + v->z);
}

Ref<Vector3D> Vector3D::subtract(const Ref<Vector3D>& v) const {
  return make<Vector3D>(x - v->x, y - v->y, z - v->z);
}

Ref<Vector3D> Vector3D::crossProduct(const Ref<Vector3D>& v) const {
  // Swapping the operands flips the sign of x, y and z: (1, 0, 0) crossed with (0, 1, 0) gives (0,
  // 0, 1). The result's w is set to 1.
  return make<Vector3D>(y * v->z - z * v->y, z * v->x - x * v->z, x * v->y - y * v->x, 1);
}

double Vector3D::dotProduct(const Ref<Vector3D>& v) const {
  return x * v->x + y * v->y + z * v->z;
}

double Vector3D::normalize() {
  // Taken before scaling, so the caller gets the original length: (0, 3, 4) returns 5 and becomes
  // about (0, 0.6, 0.8).
  double len = length();
  // A zero vector has no direction; it stays as it is and 0 is returned, which lets the caller
  // detect it.
  if (len != 0) scaleBy(1 / len);
  return len;
}

void Vector3D::scaleBy(double s) {
  x *= s;
  y *= s;
  z *= s;
}

void Vector3D::incrementBy(const Ref<Vector3D>& v) {
  // The sums are complete before setTo stores them, so adding a vector to itself doubles it.
  setTo(x + v->x, y + v->y, z + v->z);
}

void Vector3D::decrementBy(const Ref<Vector3D>& v) {
  setTo(x - v->x, y - v->y, z - v->z);
}

void Vector3D::negate() {
  setTo(-x, -y, -z);
}

bool Vector3D::equals(const Ref<Vector3D>& v, bool allFour) const {
  // The comparison is exact, with no tolerance, and w counts just when `allFour` is set.
  return x == v->x && y == v->y && z == v->z && (!allFour || w == v->w);
}

Ref<Vector3D> Vector3D::clone() const {
  // Carries w along, unlike copyFrom.
  return make<Vector3D>(x, y, z, w);
}

void Vector3D::copyFrom(const Ref<Vector3D>& v) {
  // The target keeps its own w, so use clone where all four components are needed.
  setTo(v->x, v->y, v->z);
}

void Vector3D::setTo(double nx, double ny, double nz) {
  x = nx;
  y = ny;
  z = nz;
}

std::string Vector3D::toString() const {
  using runtime::numberToString;
  // Leaves w out, so vectors that differ in w alone give the same text. For x=1, y=2, z=3 it reads
  // "Vector3D(1, 2, 3)", without the field names used by Point and Matrix.
  return "Vector3D(" + numberToString(x) + ", " + numberToString(y) + ", " + numberToString(z) +
         ")";
}

double Vector3D::distance(const Ref<Vector3D>& a, const Ref<Vector3D>& b) {
  // The difference is a temporary vector, so neither argument changes.
  return a->subtract(b)->length();
}

RUNTIME_DEFINE_CLASS(Vector3D, "platform.geom::Vector3D",
                     c.base<runtime::Object>()
                         .factoryFn([](std::span<const runtime::Value> v) -> Ref<runtime::Object> {
                           return make<Vector3D>(numberArg(v, 0, 0), numberArg(v, 1, 0),
                                                 numberArg(v, 2, 0), numberArg(v, 3, 0));
                         })
                         .variable("x", &Vector3D::x)
                         .variable("y", &Vector3D::y)
                         .variable("z", &Vector3D::z)
                         .variable("w", &Vector3D::w)
                         .accessor("length", &Vector3D::length)
                         .accessor("lengthSquared", &Vector3D::lengthSquared)
                         .method("add", &Vector3D::add)
                         .method("subtract", &Vector3D::subtract)
                         .method("crossProduct", &Vector3D::crossProduct)
                         .method("dotProduct", &Vector3D::dotProduct)
                         .method("normalize", &Vector3D::normalize)
                         .method("scaleBy", &Vector3D::scaleBy)
                         .method("incrementBy", &Vector3D::incrementBy)
                         .method("decrementBy", &Vector3D::decrementBy)
                         .method("negate", &Vector3D::negate)
                         .method("equals", &Vector3D::equals)
                         .method("clone", &Vector3D::clone)
                         .method("copyFrom", &Vector3D::copyFrom)
                         .method("setTo", &Vector3D::setTo)
                         .method("toString", &Vector3D::toString)
                         .staticMethod("distance", runtime::fn(&Vector3D::distance)))

}  // namespace platform::geom
