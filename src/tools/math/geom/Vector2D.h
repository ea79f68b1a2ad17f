#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"

namespace platform::display {
class Graphics;
}

namespace tools::math::geom {

// A mutable 2D vector. Arithmetic changes the vector in place and returns it, so calls chain.
// Angles are radians from the positive x axis toward the positive y axis.
class Vector2D : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit Vector2D(double x = 0, double y = 0) : x_(x), y_(y) {}

  runtime::Ref<Vector2D> cloneVector() const;
  Vector2D& zeroVector();
  bool isZero() const { return x_ == 0 && y_ == 0; }
  // Exact: a length that differs from 1 in the last bit does not count.
  bool isNormalized() const { return length() == 1; }
  bool equals(const Vector2D& vector2) const { return x_ == vector2.x_ && y_ == vector2.y_; }

  double length() const;
  // Keeps the direction; coordinates whose magnitude falls below 1e-8 become exactly 0.
  void setLength(double value);
  double lengthSquared() const { return x_ * x_ + y_ * y_; }
  double angle() const;
  // Keeps the length.
  void setAngle(double value);

  // A zero vector becomes (1, 0).
  Vector2D& normalize();
  Vector2D& normalcate(double len);
  Vector2D& truncate(double max);
  Vector2D& reverse();
  double dotProduct(const Vector2D& vector2) const;
  double crossProd(const Vector2D& vector2) const;
  // -1 when vector2 lies clockwise of this vector (negative cross product), otherwise 1.
  int sign(const Vector2D& vector2) const;
  runtime::Ref<Vector2D> perpendicular() const;
  double distance(const Vector2D& vector2) const;
  double distSQ(const Vector2D& vector2) const;
  Vector2D& add(const Vector2D& vector2);
  Vector2D& subtract(const Vector2D& vector2);
  Vector2D& multiply(double scalar);
  Vector2D& divide(double scalar);

  double x() const { return x_; }
  void setX(double value) { x_ = value; }
  double y() const { return y_; }
  void setY(double value) { y_ = value; }

  // "Vector2D x:3, y:0.5"
  std::string toString() const override;
  // Reads the toString form into a new vector of whole numbers (fractions are cut, unreadable
  // or missing parts give 0); this vector is not changed.
  runtime::Ref<Vector2D> fromString(const std::string& string) const;
  // A hairline from the origin to (x, y).
  void drawVector(platform::display::Graphics& graphicsForDrawing,
                  uint32_t drawingColor = 65280) const;

  // In [0, π]; arguments that are not unit vectors are measured through normalised copies.
  static double angleBetween(const Vector2D& vector1, const Vector2D& vector2);

 private:
  double x_;
  double y_;
};

}  // namespace tools::math::geom
