/*
 * Draws medical tools, remedies and tray pads as vector pictures with cairo, and hands the drawing
 * functions to a registry under string names. A drawing function receives the cairo context, the
 * frame size and the entry; a shape with variants reads `part` or `slice` from the entry and picks
 * a branch. Positions are mostly fractions of the frame, mixed with fixed margins and line widths,
 * so proportions shift a little between small and large frames. Layering comes purely from paint
 * order: later pieces hide the joints and open ends of earlier ones, so reordering the steps
 * changes the picture.
 */
#include <cmath>

#include "art/Shapes.h"
#include "core/Draw.h"
#include "core/Palette.h"

namespace assetgen::art {

namespace {

using namespace draw;

// Shared by the stethoscope's loop and the separate tube strip, so the two match in colour.
const Color kTube = Color::rgb(0x5A6B8C);
const Color kLemon = Color::rgb(0xFFE14D);

// Used by both the whole stethoscope and its separate head, which keeps them alike. The sizes
// passed on scale with r, so the proportions hold at any radius.
void chestPiece(cairo_t* cr, double cx, double cy, double r) {
  ellipse(cr, cx, cy, r, r);
  fillRound(cr, palette::kSteel, cx - r * 0.3, cy - r * 0.3, r * 1.2, r * 0.1);
  ellipse(cr, cx, cy, r * 0.65, r * 0.65);
  fillSoft(cr, palette::kBlue.lighter(0.3), r * 0.06);
}

// A stethoscope: ear tips at the top, the tube in a loop, the chest piece at the bottom.
void stethoscope(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h, line = std::fmin(w, h) * 0.05;
  // The side factor mirrors one ear tube about the middle; both curves end at (w/2, 0.48h), where
  // the main tube starts.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, w / 2 + side * w * 0.28, h * 0.08);
    cairo_curve_to(cr, w / 2 + side * w * 0.32, h * 0.35, w / 2 + side * w * 0.1, h * 0.45, w / 2,
                   h * 0.48);
    strokeLine(cr, palette::kSteel.darker(0.3), line);
    ellipse(cr, w / 2 + side * w * 0.28, h * 0.07, line, line);
    fillSoft(cr, palette::kInk.lighter(0.3), 1.5);
  }
  cairo_move_to(cr, w / 2, h * 0.48);
  cairo_curve_to(cr, w / 2, h * 0.75, w * 0.1, h * 0.7, w * 0.15, h * 0.5);
  // The control points on either side of the join at (0.15w, 0.5h) lie on one line through it,
  // (0.1, 0.7) and (0.2, 0.3), so the loop has no kink there. Move them together.
  cairo_curve_to(cr, w * 0.2, h * 0.3, w * 0.55, h * 0.55, w * 0.7, h * 0.72);
  strokeLine(cr, kTube, line * 1.3);
  // Painted last to cover the tube's end: in a 100x100 frame the tube stops at (70, 72), about 9
  // from the centre (74, 80) and well inside the radius of 14.
  chestPiece(cr, w * 0.74, h * 0.8, std::fmin(w, h) * 0.14);
}

void stethoscopeHead(const ShapeArgs& a) {
  chestPiece(a.cr, a.w / 2, a.h / 2, std::fmin(a.w, a.h) / 2 - 2);
}

// A straight piece of tube, stretched by the game to any length.
void tubeStrip(const ShapeArgs& a) {
  // Runs from edge to edge in height with no margin or rounding, so stretching it distorts no end
  // shape.
  cairo_rectangle(a.cr, a.w * 0.2, 0, a.w * 0.6, a.h);
  fillGradient(a.cr, kTube.lighter(0.2), kTube, 0, a.h, 0);
  cairo_rectangle(a.cr, a.w * 0.32, 0, a.w * 0.12, a.h);
  setColor(a.cr, Color{1, 1, 1, 0.3});
  cairo_fill(a.cr);
}

// A magnifying glass: `part=lens` the glass alone, otherwise the whole glass with its handle.
void magnifier(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  if (a.entry.text("part", "") == "lens") {
    ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    fillSoft(cr, palette::kGlass.withAlpha(0.45), 3);
    shine(cr, w * 0.35, h * 0.3, w * 0.15, h * 0.08, 0.6);
    return;
  }
  const double r = std::fmin(w, h) * 0.3, cx = w * 0.4, cy = h * 0.4;
  // The handle goes first and starts just under the rim. In a 100x100 frame r is 30, the centre
  // (40, 40) and the start (64, 64): 33.9 from the centre, against a rim radius of 34.5.
  cairo_move_to(cr, cx + r * 0.8, cy + r * 0.8);
  cairo_line_to(cr, w * 0.92, h * 0.92);
  strokeTube(cr, palette::kBrown, r * 0.32, r * 0.05);
  ellipse(cr, cx, cy, r * 1.15, r * 1.15);
  fillSoft(cr, palette::kYellow.darker(0.1), 2.5);
  ellipse(cr, cx, cy, r, r);
  fillSoft(cr, palette::kGlass, 2);
  shine(cr, cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.15, 0.8);
}

// An otoscope: handle below, head with a cone pointing up-right (where the game lays its light).
// `part=light` is the beam's glow.
void otoscope(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  if (a.entry.text("part", "") == "light") {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.6, 0);
    cairo_set_source(cr, p);
    // Paint covers the whole clip area, but a cairo gradient extends its last stop outwards, and
    // that stop has zero alpha, so nothing shows beyond radius w/2.
    cairo_paint(cr);
    // The context holds its own reference to the source, so this releases just the one made here.
    cairo_pattern_destroy(p);
    return;
  }
  cairo_save(cr);
  // Together with the scale this maps x to w - x, so the cone tip at 0.05w lands at 0.95w. The
  // translation must come first; after the flip it would push the drawing off the left side.
  cairo_translate(cr, w, 0);  // drawn cone-left, mirrored
  cairo_scale(cr, -1, 1);
  roundedRect(cr, w * 0.4, h * 0.45, w * 0.24, h * 0.52, w * 0.1);
  fillGradient(cr, palette::kInk.lighter(0.4), palette::kInk.lighter(0.2), 0, h, 2.5);
  for (int i = 0; i < 4; ++i) {
    roundedRect(cr, w * 0.42, h * (0.55 + 0.09 * i), w * 0.2, h * 0.03, 2);
    setColor(cr, palette::kInk.lighter(0.1));
    cairo_fill(cr);
  }
  // Overlaps the top 0.03h of the handle and hides the joint.
  roundedRect(cr, w * 0.3, h * 0.3, w * 0.5, h * 0.18, 8);
  fillSoft(cr, palette::kSteel, 2.5);
  cairo_move_to(cr, w * 0.32, h * 0.33);
  cairo_line_to(cr, w * 0.05, h * 0.08);
  cairo_line_to(cr, w * 0.12, h * 0.04);
  cairo_line_to(cr, w * 0.42, h * 0.3);
  cairo_close_path(cr);
  fillSoft(cr, palette::kWhite.darker(0.05), 2);
  cairo_restore(cr);
}

// An inhaler: `part=device` the pressurised canister in its L-shaped holder; `part=mask` a face
// mask cup; `part=table` the nebuliser box that stands on the tray.
void inhaler(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  // `device` is not tested by name: any value other than `mask` or `table` reaches the canister
  // drawing at the end.
  const std::string part = a.entry.text("part");
  if (part == "mask") {
    cairo_move_to(cr, w * 0.2, h * 0.1);
    cairo_line_to(cr, w * 0.8, h * 0.1);
    cairo_curve_to(cr, w * 1.0, h * 0.5, w * 0.8, h * 0.95, w / 2, h * 0.95);
    cairo_curve_to(cr, w * 0.2, h * 0.95, 0, h * 0.5, w * 0.2, h * 0.1);
    cairo_close_path(cr);
    fillSoft(cr, palette::kGlass.withAlpha(0.7), 2.5);
    roundedRect(cr, w * 0.4, h * 0.85, w * 0.2, h * 0.13, 4);
    fillSoft(cr, palette::kTeal, 2);
    return;
  }
  if (part == "table") {
    roundedRect(cr, 3, h * 0.3, w - 6, h * 0.66, 14);
    fillGradient(cr, palette::kWhite, palette::kSteel, 0, h, 3);
    // Both radii come from h, so the dial stays round in a wide frame.
    ellipse(cr, w * 0.3, h * 0.62, h * 0.13, h * 0.13);
    fillSoft(cr, palette::kTeal, 2);
    roundedRect(cr, w * 0.55, h * 0.52, w * 0.3, h * 0.2, 4);
    fillSoft(cr, Color::rgb(0x9CFFE0), 2);
    roundedRect(cr, w * 0.35, h * 0.12, w * 0.3, h * 0.2, 6);
    fillSoft(cr, palette::kGlass, 2);
    return;
  }
  roundedRect(cr, w * 0.3, h * 0.04, w * 0.34, h * 0.5, w * 0.1);  // canister
  fillGradient(cr, palette::kRed.lighter(0.2), palette::kRed, 0, h * 0.5, 2.5);
  // The holder starts at 0.4h while the canister reaches down to 0.54h; painting it second makes
  // the canister look pushed in.
  cairo_move_to(cr, w * 0.22, h * 0.4);
  cairo_line_to(cr, w * 0.72, h * 0.4);
  cairo_line_to(cr, w * 0.72, h * 0.7);
  cairo_line_to(cr, w * 0.96, h * 0.72);
  cairo_line_to(cr, w * 0.96, h * 0.96);
  cairo_line_to(cr, w * 0.3, h * 0.96);
  cairo_curve_to(cr, w * 0.22, h * 0.96, w * 0.22, h * 0.9, w * 0.22, h * 0.85);
  cairo_close_path(cr);
  fillGradient(cr, palette::kBlue.lighter(0.3), palette::kBlue, 0, h, 2.5);
}

// A lemon, whole or cut in half (`part=half`).
void lemon(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h, cx = w / 2, cy = h / 2;
  if (a.entry.text("part", "") == "half") {
    ellipse(cr, cx, cy, w / 2 - 2, h / 2 - 2);
    fillSoft(cr, kLemon.darker(0.05), 2.5);
    ellipse(cr, cx, cy, w / 2 - 8, h / 2 - 8);
    setColor(cr, Color::rgb(0xFFF6B0));
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
      // Eight wedges of 45 degrees, each trimmed by 0.08 radians at both ends, which leaves 0.16
      // between neighbours for the pale pith to show. The first runs from 0.08 to about 0.705.
      const double a0 = i * M_PI / 4 + 0.08, a1 = (i + 1) * M_PI / 4 - 0.08;
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, std::fmin(w, h) / 2 - 12, a0, a1);
      cairo_close_path(cr);
    }
    // The wedges have gathered as closed subpaths of one path, so a single fill paints all eight.
    setColor(cr, kLemon);
    cairo_fill(cr);
    return;
  }
  cairo_move_to(cr, 3, cy);
  cairo_curve_to(cr, w * 0.1, h * 0.05, w * 0.9, h * 0.05, w - 3, cy);
  cairo_curve_to(cr, w * 0.9, h * 0.95, w * 0.1, h * 0.95, 3, cy);
  cairo_close_path(cr);
  fillRound(cr, kLemon, w * 0.4, h * 0.35, w * 0.5, 2.5);
  // The body's curve peaks at about 0.16h, not at its control points' 0.05h; this leaf spans 0.07h
  // to 0.17h and so just touches the top edge.
  ellipse(cr, w * 0.55, h * 0.12, w * 0.1, h * 0.05);
  fillSoft(cr, palette::kGreen, 1.5);
}

// A jar of cream with a lid.
void creamJar(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  roundedRect(cr, w * 0.08, h * 0.35, w * 0.84, h * 0.6, 12);
  fillGradient(cr, palette::kWhite, palette::kCream.darker(0.08), 0, h, 2.5);
  roundedRect(cr, w * 0.04, h * 0.12, w * 0.92, h * 0.26, 10);
  fillGradient(cr, palette::kPink.lighter(0.2), palette::kPink, 0, h * 0.4, 2.5);
  // The cross is sized from h alone, so its arms stay equal in any frame: at h = 100 they are 24
  // long and 7.92 thick.
  const double cx = w / 2, cy = h * 0.65, s = h * 0.12;
  roundedRect(cr, cx - s * 0.33, cy - s, s * 0.66, s * 2, 2);
  roundedRect(cr, cx - s, cy - s * 0.33, s * 2, s * 0.66, 2);
  setColor(cr, palette::kRed);
  cairo_fill(cr);
}

// Digital thermometer standing upright: its LCD window at x 7..25, y 53..113 of a 32x160 frame.
void digitalThermometer(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  roundedRect(cr, w * 0.38, 2, w * 0.24, h * 0.25, w * 0.1);  // probe
  fillSoft(cr, palette::kSteel, 1.5);
  roundedRect(cr, 2, h * 0.2, w - 4, h * 0.78, w * 0.45);
  fillGradient(cr, palette::kWhite, palette::kSteel, 0, h, 2);
  // Written as fractions of the 32x160 frame so the window scales along: a 64x320 frame puts it at
  // x 14..50, y 106..226.
  roundedRect(cr, w * 7 / 32.0, h * 53 / 160.0, w * 18 / 32.0, h * 60 / 160.0, 3);
  fillSoft(cr, Color::rgb(0xBFE8C8), 1.5);
  ellipse(cr, w / 2, h * 0.85, w * 0.16, w * 0.16);
  fillSoft(cr, palette::kBlue, 1.5);
}

// One slice of a tray pad: `slice=left|middle|right`; the middle stretches sideways.
void pad(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const std::string slice = a.entry.text("slice");
  const Color c = a.entry.color("color", palette::kTeal);
  const double r = h * 0.35;
  if (slice == "middle") {
    cairo_rectangle(cr, 0, h * 0.1, w, h * 0.8);
  } else {
    // An end slice is drawn 2r too wide so that its inner rounded corners fall outside the frame
    // and the seam is straight. With w = 60 and h = 100, r is 35: left spans 2..130, right spans
    // -70..58. Any value other than `left` or `middle` gives the right end.
    const double x = slice == "left" ? 2 : -r * 2;
    roundedRect(cr, x, h * 0.1, w + r * 2 - 2, h * 0.8, r);
  }
  // The same gradient range and highlight band serve all slices, so the shading lines up across
  // the seams; change them for all three at once.
  fillGradient(cr, c.lighter(0.35), c, h * 0.1, h * 0.9, 0);
  cairo_rectangle(cr, 0, h * 0.14, w, h * 0.06);
  setColor(cr, Color{1, 1, 1, 0.35});
  cairo_fill(cr);
}

}  // namespace

// The drawing functions are local to this source file, so a new shape can be reached from
// elsewhere only once it is added here.
void addTrayShapes(ShapeRegistry& r) {
  r.add("stethoscope", stethoscope);
  r.add("stethoscopehead", stethoscopeHead);
  r.add("tubestrip", tubeStrip);
  r.add("magnifier", magnifier);
  r.add("otoscope", otoscope);
  r.add("inhaler", inhaler);
  r.add("lemon", lemon);
  r.add("creamjar", creamJar);
  r.add("digitalthermometer", digitalThermometer);
  r.add("pad", pad);
}

}  // namespace assetgen::art
