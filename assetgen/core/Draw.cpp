/*
 * Builds and paints cairo paths. The shape functions append a closed outline to the current path;
 * the fill and stroke functions then paint that path and leave it empty for the next shape.
 * Filling keeps the path at first, so that the outline can be stroked along the same edge.
 */
#include "core/Draw.h"

#include <cmath>

namespace assetgen::draw {

namespace {

constexpr double kOutlineShade = 0.35;

void strokeOutline(cairo_t* cr, const Color& base, double outline) {
  // The fills preserve the path, so without an outline it must be cleared here, or it would be
  // painted again with the next shape.
  if (outline <= 0) {
    cairo_new_path(cr);
    return;
  }
  setColor(cr, base.darker(kOutlineShade).withAlpha(base.a));
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace

void setColor(cairo_t* cr, const Color& color) {
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Limits the radius to half the shorter side: a 100x20 box with radius 30 gets 10.
  const double r = std::fmin(radius, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Stretches a unit circle; rx and ry must not be 0, which cairo treats as an invalid matrix. The
  // restore below keeps a later stroke's width from being stretched too.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    // Starts straight up and alternates outer and inner corners: 5 points give 10 corners 36
    // degrees apart.
    const double angle = -M_PI / 2 + i * M_PI / points;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
}

void fillSoft(cairo_t* cr, const Color& fill, double outline) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  strokeOutline(cr, fill, outline);
}

void fillGradient(cairo_t* cr, const Color& top, const Color& bottom, double y0, double y1,
                  double outline) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the gradient, so this one can be released.
  cairo_pattern_destroy(gradient);
  strokeOutline(cr, bottom, outline);
}

void fillRound(cairo_t* cr, const Color& fill, double cx, double cy, double radius,
               double outline) {
  const Color light = fill.lighter(0.45);
  cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(gradient, 0, light.r, light.g, light.b, light.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, fill.r, fill.g, fill.b, fill.a);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
  strokeOutline(cr, fill, outline);
}

void strokeLine(cairo_t* cr, const Color& color, double width) {
  setColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void strokeTube(cairo_t* cr, const Color& color, double width, double outline) {
  // Stroking consumes the path, so a copy is kept for the second pass. Width 10 with outline 2
  // strokes 14 dark, then 10 in the colour, leaving 2 dark on each side.
  cairo_path_t* path = cairo_copy_path(cr);
  strokeLine(cr, color.darker(kOutlineShade), width + 2 * outline);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  strokeLine(cr, color, width);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  ellipse(cr, cx, cy, rx, ry);
  setColor(cr, Color{1, 1, 1, alpha});
  cairo_fill(cr);
}

}  // namespace assetgen::draw
