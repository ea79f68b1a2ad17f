/*
 * Draws the general-purpose shapes: plain fills, particles, the frames of two bursts, and debug or
 * hit-test pictures. addBasicShapes stores the drawing functions in the registry under the names
 * that manifest lines use, and they are called later with a ShapeArgs holding the cairo context,
 * the size, the manifest entry and the frame. They share no state; proportions come from the size,
 * and options such as the colour come from the entry, with a default when it is absent.
 */
#include <cmath>

#include "art/Shapes.h"
#include "core/Draw.h"
#include "core/Palette.h"

namespace assetgen::art {

namespace {

using namespace draw;

void solid(const ShapeArgs& a) {
  cairo_rectangle(a.cr, 0, 0, a.w, a.h);
  setColor(a.cr, a.entry.color("color", palette::kWhite));
  cairo_fill(a.cr);
}

// An opaque round window (a pixel mask: opaque shows, transparent hides).
void roundMask(const ShapeArgs& a) {
  ellipse(a.cr, a.w / 2, a.h / 2, a.w / 2, a.h / 2);
  setColor(a.cr, palette::kWhite);
  cairo_fill(a.cr);
}

// A soft round blob fading to transparent: spray, steam and mist particles.
void blob(const ShapeArgs& a) {
  const Color c = a.entry.color("color", palette::kWhite);
  const double r = std::fmin(a.w, a.h) / 2;
  // Both circles share the centre, so the colour depends only on the distance from it. Beyond r,
  // half the shorter side, cairo repeats the last stop, which is transparent, so the corners stay
  // empty.
  cairo_pattern_t* p = cairo_pattern_create_radial(a.w / 2, a.h / 2, 0, a.w / 2, a.h / 2, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  // core is the fraction of the radius where 80% of the opacity is left; a larger value gives a
  // fuller blob with a steeper edge.
  cairo_pattern_add_color_stop_rgba(p, a.entry.number("core", 0.3), c.r, c.g, c.b, c.a * 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(a.cr, p);
  cairo_paint(a.cr);
  cairo_pattern_destroy(p);
}

// Lays a thin four-pointed star over a blob. Both read the same entry: "color" and "core" shape
// the glow, "color2" the star. In a 40-pixel square the star's radii are 19 and 3.6.
void sparkle(const ShapeArgs& a) {
  blob(a);
  const double cx = a.w / 2, cy = a.h / 2, r = std::fmin(a.w, a.h) / 2;
  star(a.cr, cx, cy, r * 0.95, r * 0.18, 4);
  setColor(a.cr, a.entry.color("color2", palette::kWhite));
  cairo_fill(a.cr);
}

void starShape(const ShapeArgs& a) {
  const double r = std::fmin(a.w, a.h) / 2 - 1.5;
  star(a.cr, a.w / 2, a.h / 2 + r * 0.06, r, r * 0.45, 5);
  fillRound(a.cr, a.entry.color("color", palette::kYellow), a.w / 2, a.h / 2, r, 1.5);
}

void bubble(const ShapeArgs& a) {
  const double r = std::fmin(a.w, a.h) / 2 - 2;
  ellipse(a.cr, a.w / 2, a.h / 2, r, r);
  setColor(a.cr, Color{1, 1, 1, 0.35});
  // The path is preserved because the rim strokes the same circle. Half of the 2-pixel line falls
  // outside r, which the inset of 2 leaves room for.
  cairo_fill_preserve(a.cr);
  setColor(a.cr, Color{1, 1, 1, 0.9});
  cairo_set_line_width(a.cr, 2);
  cairo_stroke(a.cr);
  shine(a.cr, a.w * 0.36, a.h * 0.34, r * 0.28, r * 0.18, 0.9);
}

void speck(const ShapeArgs& a) {
  const double r = std::fmin(a.w, a.h) / 2 - 1;
  ellipse(a.cr, a.w / 2, a.h / 2, r, r * 0.85);
  fillSoft(a.cr, a.entry.color("color", palette::kWhite), 1);
}

// A drop pointing up, round at the bottom.
void drop(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h, r = w / 2 - 1.5;
  cairo_move_to(cr, w / 2, 1.5);
  cairo_curve_to(cr, w / 2 + r * 0.3, h * 0.3, w / 2 + r, h - 1.5 - r * 1.3, w / 2 + r,
                 h - 1.5 - r);
  // Angles grow clockwise on screen, so 0 to pi passes through the bottom. With w 23 and h 40, r
  // is 10: the arc starts at (21.5, 28.5), where the first curve ended, and stops at (1.5, 28.5),
  // where the next begins.
  cairo_arc(cr, w / 2, h - 1.5 - r, r, 0, M_PI);
  cairo_curve_to(cr, w / 2 - r, h - 1.5 - r * 1.3, w / 2 - r * 0.3, h * 0.3, w / 2, 1.5);
  cairo_close_path(cr);
  const Color c = a.entry.color("color", palette::kBlue.lighter(0.4));
  fillGradient(cr, c.lighter(0.4), c, 0, h, 1.5);
  shine(cr, w / 2 - r * 0.35, h - r * 1.2, r * 0.22, r * 0.35, 0.8);
}

void shadow(const ShapeArgs& a) {
  cairo_save(a.cr);
  cairo_translate(a.cr, a.w / 2, a.h / 2);
  // A radial gradient is made of circles, so the unit circle is stretched to the picture's half
  // sizes to get an ellipse that touches all four edges.
  cairo_scale(a.cr, a.w / 2, a.h / 2);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.05, 0.1, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 0.1, 0.05, 0.1, 0.3);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.05, 0.1, 0);
  cairo_set_source(a.cr, p);
  cairo_paint(a.cr);
  cairo_pattern_destroy(p);
  cairo_restore(a.cr);
}

// A dirt smudge; with clean=1 the same spot washed: a faint damp sheen with soap bubbles.
void spot(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const bool clean = a.entry.integer("clean", 0) == 1;
  const int seed = a.entry.integer("seed", 1);
  const Color mud = clean ? Color{1, 1, 1, 0.35} : palette::kBrown.withAlpha(0.85);
  for (int i = 0; i < 6; ++i) {
    // The seed turns the ring of ellipses and shifts their widths. Nothing here depends on clean,
    // so a dirty and a washed picture with the same seed and size have the same outline and can
    // replace each other in place.
    const double angle = seed * 1.7 + i * 1.05;
    const double dx = std::cos(angle) * w * 0.18, dy = std::sin(angle * 1.3) * h * 0.16;
    const double rx = w * (0.16 + 0.05 * ((i + seed) % 3)), ry = h * (0.16 + 0.04 * (i % 2));
    ellipse(cr, w / 2 + dx, h / 2 + dy, rx, ry);
  }
  // One fill covers the joined path; filling each ellipse by itself would make the translucent
  // overlaps denser.
  setColor(cr, mud);
  cairo_fill(cr);
  if (!clean) {
    for (int i = 0; i < 4; ++i) {
      ellipse(cr, w * (0.25 + 0.16 * i), h * (0.3 + 0.12 * ((i + seed) % 3)), w * 0.05, h * 0.05);
    }
    setColor(cr, palette::kBrown.darker(0.35));
    cairo_fill(cr);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    const double r = std::fmin(w, h) * (0.1 + 0.03 * i);
    ellipse(cr, w * (0.3 + 0.2 * i), h * (0.35 + 0.15 * (i % 2)), r, r);
    setColor(cr, Color{1, 1, 1, 0.8});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// Stars flying out of the centre and fading: a one-shot burst.
void starBurst(const ShapeArgs& a) {
  const double t = a.t(), cx = a.w / 2, cy = a.h / 2, reach = std::fmin(a.w, a.h) * 0.45;
  const Color colors[] = {palette::kYellow, palette::kPink,   palette::kBlue,
                          palette::kGreen,  palette::kOrange, palette::kPurple};
  // Opacity is full up to t = 0.6 and then falls in a line: 0.6 at t = 0.8 and 0.2 at t = 1, so
  // the last stars are faint but still visible.
  const double fade = t < 0.6 ? 1 : 1 - 0.8 * (t - 0.6) / 0.4;
  for (int i = 0; i < 8; ++i) {
    const double angle = i * M_PI / 4 + 0.3;
    // The square root puts much of the flight at the start: at t = 0.25 the stars are already at
    // 0.575 of reach, on their way from 0.15 to 1.
    const double d = reach * (0.15 + 0.85 * std::sqrt(t));
    const double r = reach * 0.18 * (1 - 0.5 * t) + 2;
    star(a.cr, cx + d * std::cos(angle), cy + d * std::sin(angle), r, r * 0.45, 5);
    fillSoft(a.cr, colors[i % 6].withAlpha(fade), 1.5);
  }
  const double core = reach * 0.35 * (1 - t);
  // The white core shrinks to radius 0 at t = 1; at one pixel or less it is left out.
  if (core > 1) {
    star(a.cr, cx, cy, core, core * 0.4, 8);
    setColor(a.cr, Color{1, 1, 1, 0.9 * fade});
    cairo_fill(a.cr);
  }
}

// A puff of light smoke balls swelling and thinning: the engine tints it.
void puffBurst(const ShapeArgs& a) {
  const double t = a.t(), cx = a.w / 2, cy = a.h / 2, reach = std::fmin(a.w, a.h) * 0.5;
  const double alpha = 1 - t * 0.85;
  for (int i = 0; i < 7; ++i) {
    const double angle = i * 2 * M_PI / 7;
    const double d = reach * (0.1 + 0.5 * t);
    // Odd balls are a fifth smaller than even ones. With reach 50, an even ball grows from radius
    // 11 to 21 while its centre moves from 5 to 30.
    const double r = reach * (0.22 + 0.2 * t) * (i % 2 ? 0.8 : 1);
    ellipse(a.cr, cx + d * std::cos(angle), cy + d * std::sin(angle), r, r);
    fillRound(a.cr, Color{0.93, 0.93, 0.95, alpha}, cx, cy, reach, 1.5);
  }
  // The flash's alpha, 1 - 2t, reaches 0 at t = 0.5 and would be negative after that.
  if (t < 0.5) {
    star(a.cr, cx, cy, reach * 0.5 * (1 - t), reach * 0.2, 10);
    setColor(a.cr, Color{1, 1, 1, 1 - 2 * t});
    cairo_fill(a.cr);
  }
}

// A debug target: a ring with a cross hair, visible on any background.
void marker(const ShapeArgs& a) {
  const double cx = a.w / 2, cy = a.h / 2, r = std::fmin(a.w, a.h) / 2 - 2;
  ellipse(a.cr, cx, cy, r, r);
  cairo_move_to(a.cr, cx - r, cy);
  cairo_line_to(a.cr, cx + r, cy);
  cairo_move_to(a.cr, cx, cy - r);
  cairo_line_to(a.cr, cx, cy + r);
  // The wide white line goes first; the 2-pixel coloured one on the same path then leaves a white
  // edge of one pixel on either side.
  strokeLine(a.cr, palette::kWhite, 4);
  ellipse(a.cr, cx, cy, r, r);
  cairo_move_to(a.cr, cx - r, cy);
  cairo_line_to(a.cr, cx + r, cy);
  cairo_move_to(a.cr, cx, cy - r);
  cairo_line_to(a.cr, cx, cy + r);
  strokeLine(a.cr, a.entry.color("color", palette::kRed), 2);
}

// A debug frame: a dashed rectangle outline.
void frame(const ShapeArgs& a) {
  // The 2-pixel line is centred on the rectangle, so its outer edge stays half a pixel inside the
  // picture.
  cairo_rectangle(a.cr, 1.5, 1.5, a.w - 3, a.h - 3);
  const double dash[] = {6, 4};
  cairo_set_dash(a.cr, dash, 2, 0);
  strokeLine(a.cr, a.entry.color("color", palette::kBlue), 2);
}

// A pixel-test bitmap: opaque all over (every pixel counts), with the tested body's outline
// drawn lighter so a reviewer sees what it stands for.
void hitMask(const ShapeArgs& a) {
  cairo_rectangle(a.cr, 0, 0, a.w, a.h);
  setColor(a.cr, palette::kGrey);
  cairo_fill(a.cr);
  ellipse(a.cr, a.w / 2, a.h / 2, a.w * 0.45, a.h * 0.45);
  setColor(a.cr, palette::kWhite);
  cairo_fill(a.cr);
}

}  // namespace

// These strings are what a manifest's shape field must say, so renaming one breaks the lines that
// use it. starburst and puffburst vary with a.t() and are of use mainly in frame sequences.
void addBasicShapes(ShapeRegistry& r) {
  r.add("solid", solid);
  r.add("roundmask", roundMask);
  r.add("blob", blob);
  r.add("sparkle", sparkle);
  r.add("star", starShape);
  r.add("bubble", bubble);
  r.add("speck", speck);
  r.add("drop", drop);
  r.add("shadow", shadow);
  r.add("spot", spot);
  r.add("starburst", starBurst);
  r.add("puffburst", puffBurst);
  r.add("marker", marker);
  r.add("frame", frame);
  r.add("hitmask", hitMask);
}

}  // namespace assetgen::art
