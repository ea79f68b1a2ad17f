/*
 * Records drawing calls as fill and stroke operations and replays them with Cairo for drawing,
 * measuring and hit tests. Segments gather in fillPath_ and strokePath_ while a fill or line style
 * is active, and become operations when the style changes or the fill closes. Strokes made during
 * an open fill wait in pending_ so that they follow the fill in ops_. allOps() adds the still open
 * paths, so render() and measure() see the same picture without changing the state.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"

namespace platform::display {

namespace {

// Control-point distance that makes four cubic curves a close ellipse.
constexpr double kKappa = 0.5522847498307936;

// The colour is 0xRRGGBB and higher bits are ignored: 0xFF8000 becomes 1, about 0.502 and 0.
void setColor(cairo_t* cr, uint32_t color, double alpha) {
  cairo_set_source_rgba(cr, ((color >> 16) & 0xff) / 255.0, ((color >> 8) & 0xff) / 255.0,
                        (color & 0xff) / 255.0, std::clamp(alpha, 0.0, 1.0));
}

cairo_line_cap_t capOf(const std::string& caps) {
  if (caps == "none") return CAIRO_LINE_CAP_BUTT;
  if (caps == "square") return CAIRO_LINE_CAP_SQUARE;
  // Any other word, not just "round" or an empty string, ends up here.
  return CAIRO_LINE_CAP_ROUND;
}

cairo_line_join_t joinOf(const std::string& joints) {
  if (joints == "miter") return CAIRO_LINE_JOIN_MITER;
  if (joints == "bevel") return CAIRO_LINE_JOIN_BEVEL;
  return CAIRO_LINE_JOIN_ROUND;
}

}  // namespace

void Graphics::changed() const {
  if (owner_) owner_->invalidate();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool, const std::string&,
                         const std::string& caps, const std::string& joints, double miterLimit) {
  // The segments so far belong to the old style, so they are stored with it before stroke_ is
  // replaced.
  flushStroke();
  if (std::isnan(thickness)) {
    stroke_.reset();
    return;
  }
  stroke_ = Stroke{
      std::clamp(thickness, 0.0, 255.0), color, alpha, capOf(caps), joinOf(joints), miterLimit};
}

void Graphics::beginFill(uint32_t color, double alpha) {
  // An earlier fill still open is finished first, so fills can follow one another without
  // endFill().
  closeFill();
  fill_ = Fill{color, alpha};
  changed();
}

void Graphics::endFill() {
  closeFill();
  changed();
}

// The same segment goes to the fill and the stroke when both are active. With neither, nothing is
// recorded and the callers just move the pen.
void Graphics::append(Segment s) {
  auto add = [&](std::vector<Segment>& path) {
    // A path begun in the middle of a drawing starts at the pen: after a line to (50, 10) and a
    // new lineStyle, the next line first gets a move to (50, 10). Callers must therefore update
    // the pen after append(), not before.
    if (path.empty() && s.kind != Segment::Move) {
      path.push_back(Segment{Segment::Move, penX_, penY_, 0, 0, 0, 0});
    }
    path.push_back(s);
  };
  if (fill_) add(fillPath_);
  if (stroke_) add(strokePath_);
  changed();
}

void Graphics::moveTo(double x, double y) {
  append(Segment{Segment::Move, x, y, 0, 0, 0, 0});
  penX_ = x;
  penY_ = y;
}

void Graphics::lineTo(double x, double y) {
  append(Segment{Segment::Line, x, y, 0, 0, 0, 0});
  penX_ = x;
  penY_ = y;
}

void Graphics::drawRect(double x, double y, double width, double height) {
  moveTo(x, y);
  lineTo(x + width, y);
  lineTo(x + width, y + height);
  lineTo(x, y + height);
  // The outline is closed by a real line back to the corner, where the pen also ends.
  lineTo(x, y);
}

void Graphics::drawCircle(double x, double y, double radius) {
  drawEllipse(x - radius, y - radius, radius * 2, radius * 2);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
  double rx = width / 2, ry = height / 2, cx = x + rx, cy = y + ry;
  double kx = rx * kKappa, ky = ry * kKappa;
  // Four quarter curves run from the rightmost point through the bottom, left and top, with y
  // pointing down, and back to the start.
  moveTo(cx + rx, cy);
  auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
    append(Segment{Segment::Curve, x1, y1, x2, y2, x3, y3});
    penX_ = x3;
    penY_ = y3;
  };
  curve(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  curve(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  curve(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  curve(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
}

// The line style goes too, so lines drawn afterwards stay invisible until lineStyle() is called
// again.
void Graphics::clear() {
  ops_.clear();
  pending_.clear();
  fill_.reset();
  fillPath_.clear();
  stroke_.reset();
  strokePath_.clear();
  penX_ = penY_ = 0;
  changed();
}

// Must run while stroke_ and fill_ still have the values the path was drawn under, since they
// supply the style and choose the list. A path made up of moves alone is dropped. The style itself
// stays active for later lines.
void Graphics::flushStroke() {
  bool drawable = false;
  for (const Segment& s : strokePath_) drawable |= s.kind != Segment::Move;
  if (drawable) (fill_ ? pending_ : ops_).push_back(Op{strokePath_, std::nullopt, stroke_});
  strokePath_.clear();
}

// The order matters: the last stroke is flushed to pending_ while the fill is still set, then the
// fill is stored, then the strokes above it. Without an open fill the stroke goes straight to ops_
// and pending_ is empty.
void Graphics::closeFill() {
  flushStroke();
  if (fill_ && !fillPath_.empty()) ops_.push_back(Op{fillPath_, fill_, std::nullopt});
  ops_.insert(ops_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  fill_.reset();
  fillPath_.clear();
}

std::vector<Graphics::Op> Graphics::allOps() const {
  // An open fill is drawn as if it had been ended.
  std::vector<Op> ops = ops_;
  if (fill_ && !fillPath_.empty()) ops.push_back(Op{fillPath_, fill_, std::nullopt});
  ops.insert(ops.end(), pending_.begin(), pending_.end());
  // Segments enter strokePath_ only while a style is set, and it is emptied before the style
  // changes, so stroke_ has a value here.
  if (!strokePath_.empty()) ops.push_back(Op{strokePath_, std::nullopt, stroke_});
  return ops;
}

void Graphics::tracePath(cairo_t* cr, const std::vector<Segment>& path) {
  // Drops any path left in the context, which would otherwise be joined to this one.
  cairo_new_path(cr);
  for (const Segment& s : path) {
    switch (s.kind) {
      case Segment::Move:
        cairo_move_to(cr, s.x1, s.y1);
        break;
      case Segment::Line:
        cairo_line_to(cr, s.x1, s.y1);
        break;
      case Segment::Curve:
        cairo_curve_to(cr, s.x1, s.y1, s.x2, s.y2, s.x3, s.y3);
        break;
    }
  }
}

void Graphics::applyStroke(cairo_t* cr, const Stroke& s) {
  double width = s.thickness;
  if (width <= 0) {
    // A hairline is one device pixel wide at any scale.
    double dx = 1, dy = 0;
    // One device pixel is converted to user units: at a scale of 4 the width becomes 0.25.
    cairo_device_to_user_distance(cr, &dx, &dy);
    width = std::hypot(dx, dy);
  }
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, s.cap);
  cairo_set_line_join(cr, s.join);
  cairo_set_miter_limit(cr, s.miterLimit);
}

void Graphics::render(cairo_t* cr) const {
  for (const Op& op : allOps()) {
    tracePath(cr, op.path);
    if (op.fill) {
      // Under this rule an area covered twice is left empty, so a shape drawn inside another in
      // the same fill cuts a hole.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      setColor(cr, op.fill->color, op.fill->alpha);
      cairo_fill(cr);
    } else {
      applyStroke(cr, *op.stroke);
      setColor(cr, op.stroke->color, op.stroke->alpha);
      cairo_stroke(cr);
    }
  }
}

// Calls f with the traced path of one operation after another and stops at the first true. The
// surface can be 1 by 1 because Cairo's extents and in-fill or in-stroke tests ignore its size.
// Its matrix is the identity, so a hairline counts as 1 unit wide here.
template <class F>
bool Graphics::measure(F f) const {
  // A scratch context: paths are measured in the object's own units.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  bool result = false;
  for (const Op& op : allOps()) {
    tracePath(cr, op.path);
    if (op.fill)
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    else
      applyStroke(cr, *op.stroke);
    if (f(cr, op.fill.has_value())) {
      result = true;
      break;
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return result;
}

// The four outputs are written only when there is an operation; on false they keep their old
// values.
bool Graphics::extents(double& x0, double& y0, double& x1, double& y1) const {
  bool any = false;
  measure([&](cairo_t* cr, bool isFill) {
    double a, b, c, d;
    if (isFill)
      cairo_path_extents(cr, &a, &b, &c, &d);
    else
      cairo_stroke_extents(cr, &a, &b, &c, &d);
    if (!any) {
      x0 = a, y0 = b, x1 = c, y1 = d;
      any = true;
    } else {
      x0 = std::min(x0, a), y0 = std::min(y0, b), x1 = std::max(x1, c), y1 = std::max(y1, d);
    }
    // Returning false makes measure() go on to the next operation, so the box covers them all.
    return false;
  });
  return any;
}

bool Graphics::contains(double x, double y) const {
  return measure([&](cairo_t* cr, bool isFill) {
    return isFill ? cairo_in_fill(cr, x, y) != 0 : cairo_in_stroke(cr, x, y) != 0;
  });
}

bool Graphics::hitTest(double x, double y, bool shapeFlag) const {
  if (shapeFlag) return contains(x, y);
  double x0, y0, x1, y1;
  // extents() comes first because the box has no values when it fails. The left and top edges
  // count as inside, the right and bottom do not: for 10 to 20, 10 hits and 20 misses.
  return extents(x0, y0, x1, y1) && x >= x0 && x < x1 && y >= y0 && y < y1;
}

RUNTIME_DEFINE_CLASS(Graphics, "platform.display::Graphics",
                     c.method("lineStyle", &Graphics::lineStyle)
                         .method("beginFill", &Graphics::beginFill)
                         .method("endFill", &Graphics::endFill)
                         .method("moveTo", &Graphics::moveTo)
                         .method("lineTo", &Graphics::lineTo)
                         .method("drawRect", &Graphics::drawRect)
                         .method("drawCircle", &Graphics::drawCircle)
                         .method("drawEllipse", &Graphics::drawEllipse)
                         .method("clear", &Graphics::clear))

}  // namespace platform::display
