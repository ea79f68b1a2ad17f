#pragma once

#include <cairo.h>

#include "core/Color.h"

// Small drawing helpers for the shared friendly style: flat shapes, soft darker outlines, gentle
// gradients and a white shine. Path helpers only build the path; fill helpers consume it.
namespace assetgen::draw {

void setColor(cairo_t* cr, const Color& color);

// Paths.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

// Fills the current path with `fill` and strokes it with a darker tone of the same colour.
void fillSoft(cairo_t* cr, const Color& fill, double outline = 2);
// Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1) and
// strokes it with a darker tone of `bottom`.
void fillGradient(cairo_t* cr, const Color& top, const Color& bottom, double y0, double y1,
                  double outline = 2);
// Fills the current path with a radial gradient, light at (cx, cy) fading to `fill` at `radius`.
void fillRound(cairo_t* cr, const Color& fill, double cx, double cy, double radius,
               double outline = 2);
// Strokes the current path with round caps and joins.
void strokeLine(cairo_t* cr, const Color& color, double width);
// Strokes the current path as a tube: `color` edged on both sides by `outline` of a darker tone.
void strokeTube(cairo_t* cr, const Color& color, double width, double outline);
// A soft white highlight ellipse.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);

}  // namespace assetgen::draw
