/*
 * Builds the germ textures, each a picture with a drawing function and a pivot. The functions run
 * when the picture is drawn, not when it is built, so they take their measures from the width and
 * height passed in and capture what else they need by value. Heights are derived from the
 * requested size in whole pixels, and the pivots follow from them.
 */
#include "skeleton/GermArt.h"

#include <cmath>

#include "core/Draw.h"
#include "core/Palette.h"

namespace assetgen::skeleton::germ {

namespace {

void bodyPath(cairo_t* cr, double cx, double cy, double rx, double ry, const Look& look) {
  // Sixteen points per bump, so 7 bumps take 112 steps. bumps must be above 0, or the angle below
  // divides by zero.
  const int steps = look.bumps * 16;
  for (int i = 0; i <= steps; ++i) {
    const double a = 2 * M_PI * i / steps;
    const double wave = std::cos(a * look.bumps);
    // The round form peaks once per bump. The spiked form peaks wherever the wave is 1 or -1, so 9
    // bumps give 18 spikes; the sixth power makes them narrow.
    const double bump = look.spikes > 0.5 ? std::pow(std::fabs(wave), 6) : (wave + 1) / 2;
    // At spikes 0.9 the peak is 1.188, times 0.86 about 1.02 of the radius: 69.5 for a radius of
    // 68, within the 2 px that body() leaves around it.
    const double r = 1 + (0.08 + 0.12 * look.spikes) * bump;
    const double x = cx + rx * 0.86 * r * std::cos(a);
    const double y = cy + ry * 0.86 * r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

}  // namespace

Texture body(const std::string& name, const Look& look, int size, bool standing) {
  const int height = standing ? size * 4 / 3 : size;
  // look is copied because the caller's reference may be gone by the time the picture is drawn.
  Picture picture{name, size, height, [look, standing](cairo_t* cr, int w, int h) {
                    const double rx = w / 2.0 - 2;
                    const double ry = standing ? h / 2.0 - 2 : h / 2.0 - 2;
                    bodyPath(cr, w / 2.0, h / 2.0, rx, ry, look);
                    draw::fillRound(cr, look.color, w * 0.4, h * 0.35, w * 0.55, 3);
                    // Four spots around the middle, with radii alternating between 5 and 8.
                    for (int i = 0; i < 4; ++i) {
                      const double a = 0.9 + i * 1.4;
                      draw::ellipse(cr, w / 2.0 + rx * 0.5 * std::cos(a),
                                    h / 2.0 + ry * 0.55 * std::sin(a), 5 + i % 2 * 3,
                                    5 + i % 2 * 3);
                      draw::setColor(cr, look.color.darker(0.2).withAlpha(0.6));
                      cairo_fill(cr);
                    }
                  }};
  // A standing body is held at its bottom centre: size 120 gives a height of 160 and the pivot
  // (60, 160).
  return {picture, size / 2.0, standing ? static_cast<double>(height) : size / 2.0};
}

Texture eyes(const std::string& name, int width) {
  const int height = width / 2;
  Picture picture{name, width, height, [](cairo_t* cr, int w, int h) {
                    for (double side : {-1.0, 1.0}) {
                      const double cx = w / 2.0 + side * w * 0.24;
                      const double r = h * 0.42;
                      draw::ellipse(cr, cx, h / 2.0, r, r);
                      draw::fillSoft(cr, palette::kWhite, 2);
                      // The pupils shift outward with side, while the highlight below sits up and
                      // left in both eyes.
                      draw::ellipse(cr, cx + side * 2, h / 2.0 + 2, r * 0.5, r * 0.5);
                      draw::setColor(cr, palette::kInk);
                      cairo_fill(cr);
                      draw::shine(cr, cx - 2, h / 2.0 - 2, r * 0.18, r * 0.18, 0.9);
                    }
                  }};
  // With the pivot in the middle, shrinking the vertical scale closes the eyes towards their
  // centre line.
  return {picture, width / 2.0, height / 2.0};
}

Texture mouth(const std::string& name, int width) {
  const int height = width / 2;
  Picture picture{name, width, height, [](cairo_t* cr, int w, int h) {
                    cairo_move_to(cr, 3, 3);
                    // The upper lip runs from the left corner to the right one, and the lower lip
                    // returns along a deeper curve.
                    cairo_curve_to(cr, w * 0.3, h * 0.2, w * 0.7, h * 0.2, w - 3, 3);
                    cairo_curve_to(cr, w * 0.8, h - 2, w * 0.2, h - 2, 3, 3);
                    cairo_close_path(cr);
                    draw::fillSoft(cr, palette::kMouth, 2);
                    draw::ellipse(cr, w / 2.0, h * 0.7, w * 0.2, h * 0.16);
                    draw::setColor(cr, palette::kPink);
                    cairo_fill(cr);
                  }};
  return {picture, width / 2.0, height / 2.0};
}

}  // namespace assetgen::skeleton::germ
