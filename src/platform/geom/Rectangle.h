#pragma once

#include <string>

#include "platform/geom/Point.h"

namespace platform::geom {

// An axis-aligned rectangle from its top-left corner and size. Empty when either size is zero or
// negative.
class Rectangle : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit Rectangle(double x = 0, double y = 0, double width = 0, double height = 0)
      : x(x), y(y), width(width), height(height) {}

  // Moving an edge keeps the opposite edge in place.
  double left() const { return x; }
  void setLeft(double v);
  double right() const { return x + width; }
  void setRight(double v) { width = v - x; }
  double top() const { return y; }
  void setTop(double v);
  double bottom() const { return y + height; }
  void setBottom(double v) { height = v - y; }
  runtime::Ref<Point> topLeft() const { return runtime::make<Point>(x, y); }
  void setTopLeft(const runtime::Ref<Point>& p);
  runtime::Ref<Point> bottomRight() const { return runtime::make<Point>(right(), bottom()); }
  void setBottomRight(const runtime::Ref<Point>& p);
  runtime::Ref<Point> size() const { return runtime::make<Point>(width, height); }
  void setSize(const runtime::Ref<Point>& p);

  // Left and top edges inside, right and bottom outside.
  bool contains(double px, double py) const;
  bool containsPoint(const runtime::Ref<Point>& p) const { return contains(p->x, p->y); }
  bool containsRect(const runtime::Ref<Rectangle>& r) const;
  bool intersects(const runtime::Ref<Rectangle>& r) const;
  // The common area; an empty (0, 0, 0, 0) rectangle when there is none.
  runtime::Ref<Rectangle> intersection(const runtime::Ref<Rectangle>& r) const;
  // The bounds of both; an empty rectangle does not count.
  runtime::Ref<Rectangle> unionWith(const runtime::Ref<Rectangle>& r) const;
  bool isEmpty() const { return width <= 0 || height <= 0; }
  void setEmpty() { setTo(0, 0, 0, 0); }
  // Grows by `dx` on the left and right and by `dy` at the top and bottom.
  void inflate(double dx, double dy);
  void inflatePoint(const runtime::Ref<Point>& p) { inflate(p->x, p->y); }
  void offset(double dx, double dy);
  void offsetPoint(const runtime::Ref<Point>& p) { offset(p->x, p->y); }
  runtime::Ref<Rectangle> clone() const;
  bool equals(const runtime::Ref<Rectangle>& r) const;
  void copyFrom(const runtime::Ref<Rectangle>& r) { setTo(r->x, r->y, r->width, r->height); }
  void setTo(double x, double y, double width, double height);
  // "(x=0, y=0, w=1, h=1)"
  std::string toString() const override;

  double x;
  double y;
  double width;
  double height;
};

}  // namespace platform::geom
