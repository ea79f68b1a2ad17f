/*
 * Keeps each node's place in a tree as separate numbers and turns them into Cairo matrices on
 * demand, so no matrix is cached and none can go stale. Bounds, hit tests and coordinate
 * conversions multiply those matrices up the parent chain, while drawing applies one local matrix
 * per node to the Cairo context. Drawing runs from render through renderFiltered to renderContent,
 * with alpha outermost. Setters that alter the picture end in invalidate, which reaches the stage
 * through the topmost parent.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "runtime/core/Array.h"
#include "runtime/core/Error.h"

namespace platform::display {

using runtime::make;
using runtime::Ref;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Grows the box to take in one point after mapping it through the matrix. The first point replaces
// the box instead of widening it, so the caller's starting zeros never count as a corner.
void extend(const cairo_matrix_t& m, double x, double y, double& x0, double& y0, double& x1,
            double& y1, bool& any) {
  cairo_matrix_transform_point(&m, &x, &y);
  if (!any) {
    x0 = x1 = x;
    y0 = y1 = y;
    any = true;
    return;
  }
  x0 = std::min(x0, x);
  y0 = std::min(y0, y);
  x1 = std::max(x1, x);
  y1 = std::max(y1, y);
}

}  // namespace

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

// Equal values return early, so repeated assignments cause no redraw. NaN needs its own test
// because it compares unequal to everything and would otherwise be stored and spoil each matrix
// built from the field.
void DisplayObject::setNumber(double& field, double v) {
  if (field == v || std::isnan(v)) return;
  field = v;
  invalidate();
}

void DisplayObject::setX(double v) {
  setNumber(x_, v);
}
void DisplayObject::setY(double v) {
  setNumber(y_, v);
}
void DisplayObject::setScaleX(double v) {
  setNumber(scaleX_, v);
}
void DisplayObject::setScaleY(double v) {
  setNumber(scaleY_, v);
}

void DisplayObject::setRotation(double v) {
  if (!std::isfinite(v)) return;
  // The remainder keeps the sign of v and lies strictly between -360 and 360, so one correction is
  // enough: 270 becomes -90, -270 becomes 90, and 540 becomes 180 and stays there.
  v = std::fmod(v, 360.0);
  if (v > 180)
    v -= 360;
  else if (v < -180)
    v += 360;
  setNumber(rotation_, v);
}

void DisplayObject::setAlpha(double v) {
  // Clamping comes before the comparison in setNumber, so assigning 1.5 to an opaque object counts
  // as no change.
  setNumber(alpha_, std::clamp(v, 0.0, 1.0));
}

void DisplayObject::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  invalidate();
}

double DisplayObject::width() const {
  // Measured after scale and rotation: content 100 wide and 50 high, turned by 90 degrees, reports
  // a width of about 50.
  return boundsIn(localMatrix())->width;
}
double DisplayObject::height() const {
  return boundsIn(localMatrix())->height;
}

void DisplayObject::setWidth(double v) {
  // The extent in own space ignores the present scale, so the quotient is the new scale itself and
  // not a factor on the old one: content 50 wide set to 100 gets scaleX 2, whatever it had before.
  // Content without width has nothing to scale and stays as it is.
  double own = getBounds(this)->width;
  if (own > 0 && v >= 0) setScaleX(v / own);
}

void DisplayObject::setHeight(double v) {
  double own = getBounds(this)->height;
  if (own > 0 && v >= 0) setScaleY(v / own);
}

Stage* DisplayObject::stage() const {
  const DisplayObject* top = root();
  // The topmost object of a detached tree is not a Stage, so the cast gives null there.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

// An object without a parent is its own root, and for an object on the stage the root is the Stage
// itself.
DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return const_cast<DisplayObject*>(o);
}

cairo_matrix_t DisplayObject::localMatrix() const {
  double r = rotation_ * kPi / 180;
  double c = std::cos(r), s = std::sin(r);
  cairo_matrix_t m;
  // Scales first, then rotates, then moves. With scaleX 2, rotation 90 and position (10, 0), the
  // point (1, 0) goes to (2, 0), then (0, 2), then (10, 2).
  cairo_matrix_init(&m, c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x_, y_);
  return m;
}

cairo_matrix_t DisplayObject::globalMatrix() const {
  cairo_matrix_t m = localMatrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_) {
    cairo_matrix_t pm = p->localMatrix();
    // Cairo applies the first factor first, so the child's matrix must come before the parent's;
    // swapped, a parent's scale would no longer affect the child's position.
    cairo_matrix_multiply(&m, &m, &pm);
  }
  return m;
}

Ref<geom::Matrix> DisplayObject::transformMatrix() const {
  cairo_matrix_t m = localMatrix();
  return make<geom::Matrix>(m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
}

void DisplayObject::applyMatrix(const cairo_matrix_t& m) {
  // Decomposition into scale and rotation; a skew does not survive it.
  x_ = m.x0;
  y_ = m.y0;
  scaleX_ = std::hypot(m.xx, m.yx);
  scaleY_ = std::hypot(m.xy, m.yy);
  // The lengths from hypot are never negative, so mirroring shows only in the determinant's sign
  // and is put on the y scale. A matrix that flips x alone comes back as scaleX 1, scaleY -1 and
  // rotation 180, which builds the same matrix.
  if (m.xx * m.yy - m.yx * m.xy < 0) scaleY_ = -scaleY_;
  rotation_ = std::atan2(m.yx, m.xx) * 180 / kPi;
  invalidate();
}

void DisplayObject::setTransformMatrix(const Ref<geom::Matrix>& m) {
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m->a, m->b, m->c, m->d, m->tx, m->ty);
  applyMatrix(cm);
}

Ref<geom::Matrix> DisplayObject::concatenatedMatrix() const {
  cairo_matrix_t m = globalMatrix();
  return make<geom::Matrix>(m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
}

Ref<geom::Point> DisplayObject::localToGlobal(const Ref<geom::Point>& p) const {
  double x = p->x, y = p->y;
  cairo_matrix_t m = globalMatrix();
  cairo_matrix_transform_point(&m, &x, &y);
  return make<geom::Point>(x, y);
}

Ref<geom::Point> DisplayObject::globalToLocal(const Ref<geom::Point>& p) const {
  double x = p->x, y = p->y;
  cairo_matrix_t m = globalMatrix();
  // A scale of zero anywhere up the chain flattens the space, so no single local point corresponds
  // and both coordinates become NaN.
  if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return make<geom::Point>(NAN, NAN);
  cairo_matrix_transform_point(&m, &x, &y);
  return make<geom::Point>(x, y);
}

// The defaults describe a node without content of its own: it adds nothing to the bounds and is
// never hit.
bool DisplayObject::contentExtents(double&, double&, double&, double&) const {
  return false;
}
bool DisplayObject::contentContains(double, double, bool) const {
  return false;
}

// All four corners are needed because rotation can make any of them the outermost. For a 10 by 10
// box turned by 45 degrees, (0, 0) and (10, 10) land on the same x, while the other two give the
// true width of about 14.1.
void DisplayObject::accumulateBounds(const cairo_matrix_t& m, double& x0, double& y0, double& x1,
                                     double& y1, bool& any) const {
  double a, b, c, d;
  if (!contentExtents(a, b, c, d)) return;
  extend(m, a, b, x0, y0, x1, y1, any);
  extend(m, c, b, x0, y0, x1, y1, any);
  extend(m, a, d, x0, y0, x1, y1, any);
  extend(m, c, d, x0, y0, x1, y1, any);
}

Ref<geom::Rectangle> DisplayObject::boundsIn(const cairo_matrix_t& m) const {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  accumulateBounds(m, x0, y0, x1, y1, any);
  if (!any) {
    // An empty object reports its position.
    x0 = x1 = m.x0;
    y0 = y1 = m.y0;
  }
  return make<geom::Rectangle>(x0, y0, x1 - x0, y1 - y0);
}

Ref<geom::Rectangle> DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  cairo_matrix_t m;
  cairo_matrix_init_identity(&m);
  // Works without inverting a matrix, so an object scaled to zero can still be measured in its own
  // space, which setWidth and setHeight rely on to enlarge it again.
  if (targetSpace == this) return boundsIn(m);
  // Own space → stage → target space.
  m = globalMatrix();
  if (targetSpace) {
    cairo_matrix_t inv = targetSpace->globalMatrix();
    // If the target's matrix cannot be inverted, the bounds stay in the stage's space.
    if (cairo_matrix_invert(&inv) == CAIRO_STATUS_SUCCESS) cairo_matrix_multiply(&m, &m, &inv);
  }
  return boundsIn(m);
}

bool DisplayObject::subtreeContains(double localX, double localY, bool shapeFlag) const {
  return contentContains(localX, localY, shapeFlag);
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
  if (!shapeFlag) return getBounds(nullptr)->contains(x, y);
  // The exact test runs in own space, so the point is carried back through the inverse instead of
  // moving the shapes. An object flattened by a zero scale cannot be hit this way.
  cairo_matrix_t m = globalMatrix();
  if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return false;
  cairo_matrix_transform_point(&m, &x, &y);
  return subtreeContains(x, y, true);
}

bool DisplayObject::hitTestObject(const Ref<DisplayObject>& other) const {
  // Compares upright boxes in stage space, so two rotated objects can count as touching while
  // their shapes do not.
  return getBounds(nullptr)->intersects(other->getBounds(nullptr));
}

void DisplayObject::render(cairo_t* cr) const {
  if (!visible_ || alpha_ <= 0) return;
  cairo_save(cr);
  cairo_matrix_t m = localMatrix();
  cairo_transform(cr, &m);
  if (alpha_ < 1) {
    // The whole content is composed in a group and faded once. Fading each part separately would
    // let overlapping parts show through one another.
    cairo_push_group(cr);
    renderFiltered(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha_);
  } else {
    renderFiltered(cr);
  }
  cairo_restore(cr);
}

runtime::Ref<runtime::Array> DisplayObject::filters() const {
  auto list = runtime::make<runtime::Array>();
  for (const auto& f : filters_) list->push(f->clone());
  return list;
}

void DisplayObject::setFilters(const runtime::Ref<runtime::Array>& list) {
  // Copies are collected aside, so a wrong element raises before filters_ is touched and the old
  // filters stay in force. A null list skips the loop and leaves an empty set.
  std::vector<runtime::Ref<filters::BitmapFilter>> copies;
  for (uint32_t i = 0; list && i < list->length(); ++i) {
    auto filter = list->get(i).asRef<filters::BitmapFilter>();
    if (!filter) {
      runtime::raise<runtime::ArgumentError>("Error #2005: Parameter " + std::to_string(i) +
                                                 " is of the incorrect type. Should be "
                                                 "type Filter.",
                                             2005);
    }
    copies.push_back(filter->clone());
  }
  filters_ = std::move(copies);
  invalidate();
}

namespace {

// The device-space box of `cr`'s clip, widened by `m`.
void clipBox(cairo_t* cr, const filters::BitmapFilter::Margins& m, double& x0, double& y0,
             double& x1, double& y1) {
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  // Cairo reports the clip in user space, so all four corners are mapped and boxed again, as a
  // rotated clip has its extremes at any of them.
  double xs[] = {x0, x1, x0, x1}, ys[] = {y0, y0, y1, y1};
  x0 = y0 = INFINITY, x1 = y1 = -INFINITY;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    x0 = std::min(x0, xs[i]), y0 = std::min(y0, ys[i]);
    x1 = std::max(x1, xs[i]), y1 = std::max(y1, ys[i]);
  }
  // Content just outside the visible area can still reach into it through a filter, such as a
  // blur, so it has to be drawn too.
  x0 -= m.left, y0 -= m.top, x1 += m.right, y1 += m.bottom;
}

// Filtered pictures larger than this many pixels are drawn without their filters.
constexpr double kMaxFilteredPixels = 4096.0 * 4096.0;

}  // namespace

void DisplayObject::renderFiltered(cairo_t* cr) const {
  if (filters_.empty()) return renderContent(cr);
  filters::BitmapFilter::Margins room;
  // Margins add up because each filter works on the previous one's result: reaches of 4 and 6
  // pixels need 10.
  for (const auto& f : filters_) room += f->margins();
  cairo_matrix_t toDevice;
  cairo_get_matrix(cr, &toDevice);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  accumulateBounds(toDevice, x0, y0, x1, y1, any);
  if (!any) return;
  // The picture with room for the filters' reach, kept to what can reach the visible area.
  double cx0, cy0, cx1, cy1;
  clipBox(cr, room, cx0, cy0, cx1, cy1);
  // Whole-pixel edges let the finished image land on the device grid without resampling: 10.3 to
  // 20.2 becomes 10 to 21, an image 11 pixels wide.
  const double left = std::floor(std::max(x0 - room.left, cx0));
  const double top = std::floor(std::max(y0 - room.top, cy0));
  const double right = std::ceil(std::min(x1 + room.right, cx1));
  const double bottom = std::ceil(std::min(y1 + room.bottom, cy1));
  if (right <= left || bottom <= top) return;
  if ((right - left) * (bottom - top) > kMaxFilteredPixels) return renderContent(cr);
  cairo_surface_t* image = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(right - left), static_cast<int>(bottom - top));
  cairo_t* offscreen = cairo_create(image);
  cairo_antialias_t antialias = cairo_get_antialias(cr);
  // A new context starts with Cairo's default, so the caller's anti-aliasing choice has to be
  // carried over.
  cairo_set_antialias(offscreen, antialias);
  // The shift is set before the device matrix so that it acts last on each point, moving device
  // position (left, top) to the image's corner.
  cairo_translate(offscreen, -left, -top);
  cairo_transform(offscreen, &toDevice);
  renderContent(offscreen);
  cairo_destroy(offscreen);
  for (const auto& f : filters_) f->apply(image);
  cairo_save(cr);
  // The image is already in device pixels; under the current matrix it would be transformed a
  // second time.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, image, left, top);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

InteractiveObject* DisplayObject::pickTarget(double, double) {
  return nullptr;
}

void DisplayObject::invalidate() const {
  // Off the stage this does nothing, so a detached tree can be set up without asking for redraws.
  if (Stage* s = stage()) s->markChanged();
}

events::EventDispatcher* DisplayObject::eventParent() const {
  return parent_;
}

RUNTIME_DEFINE_CLASS(
    DisplayObject, "platform.display::DisplayObject",
    c.base<events::EventDispatcher>()
        .accessor("name", &DisplayObject::name, &DisplayObject::setName)
        .accessor<&DisplayObject::x, &DisplayObject::setX>("x")
        .accessor<&DisplayObject::y, &DisplayObject::setY>("y")
        .accessor<&DisplayObject::scaleX, &DisplayObject::setScaleX>("scaleX")
        .accessor<&DisplayObject::scaleY, &DisplayObject::setScaleY>("scaleY")
        .accessor<&DisplayObject::rotation, &DisplayObject::setRotation>("rotation")
        .accessor<&DisplayObject::alpha, &DisplayObject::setAlpha>("alpha")
        .accessor("visible", &DisplayObject::visible, &DisplayObject::setVisible)
        .accessor<&DisplayObject::width, &DisplayObject::setWidth>("width")
        .accessor<&DisplayObject::height, &DisplayObject::setHeight>("height")
        .accessor("filters", &DisplayObject::filters, &DisplayObject::setFilters)
        .accessor("parent", &DisplayObject::parent)
        .accessor("stage", &DisplayObject::stage)
        .accessor("root", &DisplayObject::root)
        .method("localToGlobal", &DisplayObject::localToGlobal)
        .method("globalToLocal", &DisplayObject::globalToLocal)
        .method("hitTestPoint", &DisplayObject::hitTestPoint)
        .method("hitTestObject", &DisplayObject::hitTestObject))

}  // namespace platform::display
