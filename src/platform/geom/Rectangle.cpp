/*
 * Edits and compares axis-aligned rectangles stored as a corner and a size, with right and bottom
 * derived from them. Setters, inflate and offset change the rectangle in place, while
 * intersection, unionWith and clone return new ones. Sizes are not clamped, so edits can make them
 * negative; such a rectangle counts as empty, and the set operations handle that case apart. The
 * table at the end publishes all this to scripts.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>

#include "platform/geom/Arguments.h"
#include "platform/geom/Fields.h"

namespace platform::geom {

using runtime::make;
using runtime::Ref;

void Rectangle::setLeft(double v) {
  // The width must be corrected while x still holds the old edge. From x=10, width=20, a new left
  // of 15 gives width 15 and right stays 30; a left of 35 would give width -5, an empty rectangle.
  width -= v - x;
  x = v;
}

void Rectangle::setTop(double v) {
  height -= v - y;
  y = v;
}

void Rectangle::setTopLeft(const Ref<Point>& p) {
  // Both calls resize, so the bottom-right corner stays in place; offset moves a rectangle without
  // resizing it.
  setLeft(p->x);
  setTop(p->y);
}

void Rectangle::setBottomRight(const Ref<Point>& p) {
  // The top-left corner stays put and just the size changes.
  setRight(p->x);
  setBottom(p->y);
}

void Rectangle::setSize(const Ref<Point>& p) {
  width = p->x;
  height = p->y;
}

bool Rectangle::contains(double px, double py) const {
  // Half-open edges mean that of two rectangles side by side, just one contains a point on the
  // shared edge. With x=0 and width=10, 0 is inside and 10 is not.
  return px >= x && py >= y && px < right() && py < bottom();
}

bool Rectangle::containsRect(const Ref<Rectangle>& r) const {
  if (r->isEmpty()) {
    // A degenerate rectangle must lie strictly inside.
    return r->x > x && r->y > y && r->right() < right() && r->bottom() < bottom();
  }
  // Shared edges are allowed here, so a non-empty rectangle contains itself.
  return r->x >= x && r->y >= y && r->right() <= right() && r->bottom() <= bottom();
}

bool Rectangle::intersects(const Ref<Rectangle>& r) const {
  // Touching edges do not count: (0, 0, 10, 10) and (10, 0, 5, 5) share no area.
  return !intersection(r)->isEmpty();
}

Ref<Rectangle> Rectangle::intersection(const Ref<Rectangle>& r) const {
  // The overlap runs from the larger of the near edges to the smaller of the far ones. (0, 0, 10,
  // 10) and (5, 5, 10, 10) give (5, 5, 5, 5).
  double x0 = std::max(x, r->x), x1 = std::min(right(), r->right());
  double y0 = std::max(y, r->y), y1 = std::min(bottom(), r->bottom());
  // Written as !(x1 > x0) rather than x1 <= x0 so that a NaN edge also ends in the empty result.
  if (isEmpty() || r->isEmpty() || !(x1 > x0) || !(y1 > y0)) return make<Rectangle>();
  return make<Rectangle>(x0, y0, x1 - x0, y1 - y0);
}

Ref<Rectangle> Rectangle::unionWith(const Ref<Rectangle>& r) const {
  // Without these two checks, an empty rectangle at the origin would stretch the bounds to (0, 0).
  // If both are empty, the result is a copy of `r`, position included.
  if (isEmpty()) return r->clone();
  if (r->isEmpty()) return clone();
  double x0 = std::min(x, r->x), y0 = std::min(y, r->y);
  // Gaps are covered too: (0, 0, 10, 10) with (20, 0, 5, 10) gives x 0 and width 25.
  return make<Rectangle>(x0, y0, std::max(right(), r->right()) - x0,
                         std::max(bottom(), r->bottom()) - y0);
}

void Rectangle::inflate(double dx, double dy) {
  x -= dx;
  // Twice the amount, because the left edge has already moved by dx and the right must move as far
  // the other way; the centre stays. Negative amounts shrink: width 10 with dx = -6 ends at -2,
  // which is empty.
  width += 2 * dx;
  y -= dy;
  height += 2 * dy;
}

void Rectangle::offset(double dx, double dy) {
  x += dx;
  y += dy;
}

Ref<Rectangle> Rectangle::clone() const {
  return make<Rectangle>(x, y, width, height);
}

bool Rectangle::equals(const Ref<Rectangle>& r) const {
  // Compares the fields exactly, so two empty rectangles at different positions are not equal.
  return x == r->x && y == r->y && width == r->width && height == r->height;
}

void Rectangle::setTo(double nx, double ny, double w, double h) {
  x = nx;
  y = ny;
  width = w;
  height = h;
}

std::string Rectangle::toString() const {
  return fieldsText({{"x", x}, {"y", y}, {"w", width}, {"h", height}});
}

// unionWith is published as "union", a name C++ reserves as a keyword.
RUNTIME_DEFINE_CLASS(Rectangle, "platform.geom::Rectangle",
                     c.base<runtime::Object>()
                         .factoryFn([](std::span<const runtime::Value> v) -> Ref<runtime::Object> {
                           return make<Rectangle>(numberArg(v, 0, 0), numberArg(v, 1, 0),
                                                  numberArg(v, 2, 0), numberArg(v, 3, 0));
                         })
                         .variable("x", &Rectangle::x)
                         .variable("y", &Rectangle::y)
                         .variable("width", &Rectangle::width)
                         .variable("height", &Rectangle::height)
                         .accessor("left", &Rectangle::left, &Rectangle::setLeft)
                         .accessor("right", &Rectangle::right, &Rectangle::setRight)
                         .accessor("top", &Rectangle::top, &Rectangle::setTop)
                         .accessor("bottom", &Rectangle::bottom, &Rectangle::setBottom)
                         .accessor("topLeft", &Rectangle::topLeft, &Rectangle::setTopLeft)
                         .accessor("bottomRight", &Rectangle::bottomRight,
                                   &Rectangle::setBottomRight)
                         .accessor("size", &Rectangle::size, &Rectangle::setSize)
                         .method("contains", &Rectangle::contains)
                         .method("containsPoint", &Rectangle::containsPoint)
                         .method("containsRect", &Rectangle::containsRect)
                         .method("intersects", &Rectangle::intersects)
                         .method("intersection", &Rectangle::intersection)
                         .method("union", &Rectangle::unionWith)
                         .method("isEmpty", &Rectangle::isEmpty)
                         .method("setEmpty", &Rectangle::setEmpty)
                         .method("inflate", &Rectangle::inflate)
                         .method("inflatePoint", &Rectangle::inflatePoint)
                         .method("offset", &Rectangle::offset)
                         .method("offsetPoint", &Rectangle::offsetPoint)
                         .method("clone", &Rectangle::clone)
                         .method("equals", &Rectangle::equals)
                         .method("copyFrom", &Rectangle::copyFrom)
                         .method("setTo", &Rectangle::setTo)
                         .method("toString", &Rectangle::toString))

}  // namespace platform::geom
