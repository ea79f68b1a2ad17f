/*
 * Vector arithmetic on a pair of doubles, in cartesian and polar form. Only the coordinates are
 * stored: length and angle are worked out from them on each read, and setting either one converts
 * back through sine and cosine. The class is also registered with the runtime, where length and
 * angle appear as properties beside x and y.
 */
#include "tools/math/geom/Vector2D.h"

#include <cmath>

#include "platform/display/Graphics.h"
#include "runtime/core/Conversions.h"

namespace tools::math::geom {

namespace {

constexpr double kTiny = 1e-8;

// Clears rounding residue: cos(π/2) comes out near 6e-17, so without this a vertical vector would
// get a tiny x.
double snapTiny(double v) {
  return std::abs(v) < kTiny ? 0 : v;
}

// The text after `label` up to `end` (to the end of the text when `end` is empty), or "" when
// the label is missing.
std::string field(const std::string& text, const std::string& label, const std::string& end) {
  size_t start = text.find(label);
  if (start == std::string::npos) return "";
  start += label.size();
  // The search starts behind the label, so an earlier `end` is not matched; when none follows, the
  // rest of the text is taken.
  size_t stop = end.empty() ? std::string::npos : text.find(end, start);
  return text.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
}

// An empty field gives 0, 2.7 gives 2 and -2.7 gives -2.
double wholeNumber(const std::string& text) {
  return runtime::toInt32(runtime::toNumber(text));
}

}  // namespace

runtime::Ref<Vector2D> Vector2D::cloneVector() const {
  return runtime::make<Vector2D>(x_, y_);
}

Vector2D& Vector2D::zeroVector() {
  x_ = y_ = 0;
  return *this;
}

double Vector2D::length() const {
  return std::sqrt(lengthSquared());
}

void Vector2D::setLength(double value) {
  // Read before x_ changes. The vector (0, 0) has angle 0 and so turns into (value, 0); a negative
  // value flips the direction.
  double a = angle();
  x_ = snapTiny(std::cos(a) * value);
  y_ = snapTiny(std::sin(a) * value);
}

double Vector2D::angle() const {
  return std::atan2(y_, x_);
}

void Vector2D::setAngle(double value) {
  // Taken first, because the new x_ would already change it.
  double l = length();
  x_ = std::cos(value) * l;
  y_ = std::sin(value) * l;
}

Vector2D& Vector2D::normalize() {
  double l = length();
  if (l == 0) {
    x_ = 1;
    return *this;
  }
  x_ /= l;
  y_ /= l;
  return *this;
}

Vector2D& Vector2D::normalcate(double len) {
  setLength(len);
  return *this;
}

Vector2D& Vector2D::truncate(double max) {
  // A vector within the limit keeps its length but is still rebuilt from its angle, so it can
  // change by rounding and tiny coordinates become 0.
  setLength(std::min(max, length()));
  return *this;
}

Vector2D& Vector2D::reverse() {
  x_ = -x_;
  y_ = -y_;
  return *this;
}

double Vector2D::dotProduct(const Vector2D& vector2) const {
  return x_ * vector2.x_ + y_ * vector2.y_;
}

double Vector2D::crossProd(const Vector2D& vector2) const {
  // (1, 0) with (0, 1) gives 1, and the other way round -1.
  return x_ * vector2.y_ - y_ * vector2.x_;
}

int Vector2D::sign(const Vector2D& vector2) const {
  // The dot product with (-y, x) equals crossProd. Parallel vectors give 0 and so count as 1.
  return perpendicular()->dotProduct(vector2) < 0 ? -1 : 1;
}

runtime::Ref<Vector2D> Vector2D::perpendicular() const {
  return runtime::make<Vector2D>(-y_, x_);
}

double Vector2D::distance(const Vector2D& vector2) const {
  return std::sqrt(distSQ(vector2));
}

double Vector2D::distSQ(const Vector2D& vector2) const {
  double dx = vector2.x_ - x_;
  double dy = vector2.y_ - y_;
  return dx * dx + dy * dy;
}

Vector2D& Vector2D::add(const Vector2D& vector2) {
  x_ += vector2.x_;
  y_ += vector2.y_;
  return *this;
}

Vector2D& Vector2D::subtract(const Vector2D& vector2) {
  x_ -= vector2.x_;
  y_ -= vector2.y_;
  return *this;
}

Vector2D& Vector2D::multiply(double scalar) {
  x_ *= scalar;
  y_ *= scalar;
  return *this;
}

Vector2D& Vector2D::divide(double scalar) {
  x_ /= scalar;
  y_ /= scalar;
  return *this;
}

std::string Vector2D::toString() const {
  return "Vector2D x:" + runtime::numberToString(x_) + ", y:" + runtime::numberToString(y_);
}

runtime::Ref<Vector2D> Vector2D::fromString(const std::string& string) const {
  // For `Vector2D x:3, y:0.5` the x field stops at the comma and the y field takes the rest,
  // giving (3, 0).
  return runtime::make<Vector2D>(wholeNumber(field(string, "x:", ",")),
                                 wholeNumber(field(string, "y:", "")));
}

void Vector2D::drawVector(platform::display::Graphics& graphicsForDrawing,
                          uint32_t drawingColor) const {
  graphicsForDrawing.lineStyle(0, drawingColor, 1, false, "normal", "", "", 3);
  graphicsForDrawing.moveTo(0, 0);
  graphicsForDrawing.lineTo(x_, y_);
}

double Vector2D::angleBetween(const Vector2D& vector1, const Vector2D& vector2) {
  // Copies, since normalize works in place and the arguments must stay as they are. A zero vector
  // is measured as (1, 0).
  runtime::Ref<Vector2D> a = vector1.cloneVector();
  runtime::Ref<Vector2D> b = vector2.cloneVector();
  if (!a->isNormalized()) a->normalize();
  if (!b->isNormalized()) b->normalize();
  return std::acos(a->dotProduct(*b));
}

RUNTIME_DEFINE_CLASS(Vector2D, "tools.math.geom::Vector2D",
                     c.base<runtime::Object>()
                         .accessor("x", &Vector2D::x, &Vector2D::setX)
                         .accessor("y", &Vector2D::y, &Vector2D::setY)
                         .accessor("length", &Vector2D::length, &Vector2D::setLength)
                         .accessor("angle", &Vector2D::angle, &Vector2D::setAngle))

}  // namespace tools::math::geom
