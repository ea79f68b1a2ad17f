/*
 * Does the arithmetic for 2D points, which also serve as vectors. add, subtract, clone and the
 * static helpers that build points return new objects, while normalize, offset and setTo change
 * the point in place. The table at the end gives scripts the same operations, with length as a
 * read-only property.
 */
#include "platform/geom/Point.h"

#include <cmath>

#include "platform/geom/Arguments.h"
#include "platform/geom/Fields.h"

namespace platform::geom {

using runtime::make;
using runtime::Ref;

double Point::length() const {
  return std::hypot(x, y);
}

Ref<Point> Point::add(const Ref<Point>& v) const {
  return make<Point>(x + v->x, y + v->y);
}

Ref<Point> Point::subtract(const Ref<Point>& v) const {
  return make<Point>(x - v->x, y - v->y);
}

Ref<Point> Point::clone() const {
  return make<Point>(x, y);
}

void Point::normalize(double thickness) {
  double len = length();
  // Without this the division below would turn both coordinates into NaN.
  if (len == 0) return;
  // The length was taken before x changes, so both coordinates get the same factor. (3, 4) with a
  // thickness of 10 has length 5 and becomes (6, 8); a negative thickness reverses the direction.
  x *= thickness / len;
  y *= thickness / len;
}

void Point::offset(double dx, double dy) {
  x += dx;
  y += dy;
}

void Point::setTo(double nx, double ny) {
  x = nx;
  y = ny;
}

std::string Point::toString() const {
  return fieldsText({{"x", x}, {"y", y}});
}

double Point::distance(const Ref<Point>& a, const Ref<Point>& b) {
  return std::hypot(a->x - b->x, a->y - b->y);
}

Ref<Point> Point::interpolate(const Ref<Point>& a, const Ref<Point>& b, double f) {
  // Starts at `b` and moves towards `a`: with b->x = 10, a->x = 20 and f = 0.25 the result is
  // 12.5. `f` is not clamped, so values outside 0 to 1 give points beyond the two ends.
  return make<Point>(b->x + f * (a->x - b->x), b->y + f * (a->y - b->y));
}

Ref<Point> Point::polar(double len, double angle) {
  // Angle 0 points along positive x, and a quarter turn points along positive y.
  return make<Point>(len * std::cos(angle), len * std::sin(angle));
}

RUNTIME_DEFINE_CLASS(Point, "platform.geom::Point",
                     c.base<runtime::Object>()
                         .factoryFn([](std::span<const runtime::Value> v) -> Ref<runtime::Object> {
                           return make<Point>(numberArg(v, 0, 0), numberArg(v, 1, 0));
                         })
                         .variable("x", &Point::x)
                         .variable("y", &Point::y)
                         .accessor("length", &Point::length)
                         .method("add", &Point::add)
                         .method("subtract", &Point::subtract)
                         .method("clone", &Point::clone)
                         .method("equals", &Point::equals)
                         .method("normalize", &Point::normalize)
                         .method("offset", &Point::offset)
                         .method("setTo", &Point::setTo)
                         .method("copyFrom", &Point::copyFrom)
                         .method("toString", &Point::toString)
                         .staticMethod("distance", runtime::fn(&Point::distance))
                         .staticMethod("interpolate", runtime::fn(&Point::interpolate))
                         .staticMethod("polar", runtime::fn(&Point::polar)))

}  // namespace platform::geom
