#include <cmath>

#include "art/Shapes.h"
#include "core/Draw.h"
#include "core/Palette.h"

namespace assetgen::art {

namespace {

using namespace draw;

const Color kCase = Color::rgb(0xE8473F);
const Color kWood = Color::rgb(0xD9A066);

void medicalCross(cairo_t* cr, double cx, double cy, double s, const Color& color) {
  roundedRect(cr, cx - s * 0.33, cy - s, s * 0.66, s * 2, s * 0.12);
  roundedRect(cr, cx - s, cy - s * 0.33, s * 2, s * 0.66, s * 0.12);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  fillSoft(cr, color, s * 0.06);
}

void handleArc(cairo_t* cr, double cx, double top, double w, double h) {
  cairo_move_to(cr, cx - w / 2, top + h);
  cairo_curve_to(cr, cx - w / 2, top - h * 0.1, cx + w / 2, top - h * 0.1, cx + w / 2, top + h);
  strokeTube(cr, Color::rgb(0x5A4A58), h * 0.22, h * 0.06);
}

// The closed doctor's suitcase of the title.
void suitcase(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  handleArc(cr, w / 2, h * 0.04, w * 0.3, h * 0.16);
  roundedRect(cr, w * 0.03, h * 0.18, w * 0.94, h * 0.78, w * 0.08);
  fillGradient(cr, kCase.lighter(0.15), kCase.darker(0.1), h * 0.18, h, 5);
  roundedRect(cr, w * 0.03, h * 0.36, w * 0.94, h * 0.06, 4);
  setColor(cr, kCase.darker(0.25));
  cairo_fill(cr);
  for (int side : {-1, 1}) {
    roundedRect(cr, w / 2 + side * w * 0.3 - w * 0.04, h * 0.33, w * 0.08, h * 0.12, 5);
    fillSoft(cr, palette::kYellow, 3);
  }
  ellipse(cr, w / 2, h * 0.66, h * 0.2, h * 0.2);
  fillSoft(cr, palette::kWhite, 3);
  medicalCross(cr, w / 2, h * 0.66, h * 0.13, kCase);
  shine(cr, w * 0.25, h * 0.25, w * 0.15, h * 0.03, 0.35);
}

// The patient-scene suitcase in three layers drawn to line up. The game slides it in from the
// right and stops it with its right part past the screen's edge, so the layers are narrow enough
// to show whole there. The front is the whole face a child taps (lid seam, clasps and cross on
// it); the back is the case body behind it, showing as a rim and a base with feet.
void suitcaseBack(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  // Its top stays behind the front, which stands 10 lower than the back's own origin.
  roundedRect(cr, w * 0.01, h * 0.07, w * 0.98, h * 0.88, w * 0.1);
  fillGradient(cr, kCase.darker(0.1), kCase.darker(0.3), 0, h, 5);
  for (int side : {-1, 1}) {  // feet
    roundedRect(cr, w / 2 + side * w * 0.36 - w * 0.07, h * 0.9, w * 0.14, h * 0.09, 5);
    fillSoft(cr, palette::kGrey, 2.5);
  }
}

void suitcaseFront(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  roundedRect(cr, w * 0.015, h * 0.02, w * 0.97, h * 0.96, w * 0.1);
  fillGradient(cr, kCase.lighter(0.2), kCase, 0, h, 5);
  shine(cr, w * 0.24, h * 0.12, w * 0.13, h * 0.04, 0.35);
  const double seam = h * 0.3;
  roundedRect(cr, w * 0.015, seam - h * 0.025, w * 0.97, h * 0.05, 3);
  setColor(cr, kCase.darker(0.3));
  cairo_fill(cr);
  for (int side : {-1, 1}) {
    roundedRect(cr, w / 2 + side * w * 0.32 - w * 0.05, seam - h * 0.08, w * 0.1, h * 0.16, 5);
    fillSoft(cr, palette::kYellow, 3);
  }
  ellipse(cr, w / 2, h * 0.64, h * 0.25, h * 0.25);
  fillSoft(cr, palette::kWhite, 3);
  medicalCross(cr, w / 2, h * 0.64, h * 0.16, kCase);
}

// The handle's picture is turned by the game (rotation `tilt` about its top-left corner), so it
// is drawn counter-turned, its legs' middle at (`lx`, `ly`): it then stands level on the lid.
void suitcaseHandle(const ShapeArgs& a) {
  cairo_save(a.cr);
  cairo_translate(a.cr, a.entry.number("lx"), a.entry.number("ly"));
  cairo_rotate(a.cr, a.entry.number("tilt"));
  handleArc(a.cr, 0, -a.entry.number("lh"), a.entry.number("lw"), a.entry.number("lh"));
  cairo_restore(a.cr);
}

// The treatment room: wall with a window and a shelf, and a floor.
void room(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  cairo_rectangle(cr, 0, 0, w, h);
  fillGradient(cr, Color::rgb(0xCFEFE9), Color::rgb(0xA9DDD4), 0, h * 0.75, 0);
  for (int i = 0; i < 10; ++i) {  // wallpaper dots
    for (int j = 0; j < 8; ++j) {
      ellipse(cr, w * (0.05 + 0.1 * i + 0.05 * (j % 2)), h * (0.04 + 0.09 * j), 3, 3);
    }
  }
  setColor(cr, palette::kWhite.withAlpha(0.5));
  cairo_fill(cr);
  roundedRect(cr, w * 0.6, h * 0.1, w * 0.3, h * 0.25, 10);
  fillSoft(cr, palette::kWhite, 6);
  cairo_rectangle(cr, w * 0.63, h * 0.12, w * 0.24, h * 0.21);
  fillGradient(cr, palette::kBlue.lighter(0.3), palette::kBlue.lighter(0.7), h * 0.12, h * 0.33, 0);
  cairo_move_to(cr, w * 0.75, h * 0.12);
  cairo_line_to(cr, w * 0.75, h * 0.33);
  cairo_move_to(cr, w * 0.63, h * 0.225);
  cairo_line_to(cr, w * 0.87, h * 0.225);
  strokeLine(cr, palette::kWhite, 5);
  roundedRect(cr, w * 0.08, h * 0.3, w * 0.38, h * 0.025, 4);
  fillSoft(cr, kWood, 2);
  const Color jars[] = {palette::kPink, palette::kYellow, palette::kPurple};
  for (int i = 0; i < 3; ++i) {
    roundedRect(cr, w * (0.1 + 0.12 * i), h * (0.22 + 0.02 * (i % 2)), w * 0.08,
                h * (0.08 - 0.02 * (i % 2)), 6);
    fillSoft(cr, jars[i], 2);
  }
  medicalCross(cr, w * 0.27, h * 0.13, w * 0.07, palette::kRed);
  cairo_rectangle(cr, 0, h * 0.75, w, h * 0.25);
  fillGradient(cr, Color::rgb(0xF2D7A6), Color::rgb(0xE0B878), h * 0.75, h, 0);
  cairo_rectangle(cr, 0, h * 0.74, w, h * 0.02);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
}

// The table panel tools rest on, seen from the front.
void table(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  roundedRect(cr, 4, h * 0.18, w - 8, h * 0.78, 18);
  fillGradient(cr, palette::kWhite, Color::rgb(0xDDE8EE), 0, h, 4);
  roundedRect(cr, 4, h * 0.04, w - 8, h * 0.22, 18);
  fillGradient(cr, palette::kTeal.lighter(0.3), palette::kTeal, 0, h * 0.26, 4);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, w * i / 4, h * 0.34);
    cairo_line_to(cr, w * i / 4, h * 0.9);
    strokeLine(cr, Color::rgb(0xC6D3DB), 3);
  }
  for (int i = 0; i < 4; ++i) {
    roundedRect(cr, w * (i * 0.25 + 0.105), h * 0.55, w * 0.04, h * 0.06, 5);
    fillSoft(cr, palette::kSteel, 2);
  }
}

// An arm reaching in from the picture's left edge: a sleeve from the edge, a cuff, then the bare
// forearm up to the wrist at (wx, wy). The finale lays these pictures half off-screen, so only the
// hand at the wrist's end has to show.
void clapArm(cairo_t* cr, double wx, double wy, double s, const Color& skin, double h) {
  const double sx = wx - s * 1.3, sy = wy + s * 0.3;  // where the sleeve starts
  cairo_move_to(cr, wx, wy);
  cairo_line_to(cr, sx, sy);
  strokeTube(cr, skin, s * 0.5, 3);
  cairo_move_to(cr, sx, sy);
  cairo_curve_to(cr, sx - s * 1.2, sy + s * 0.3, s * 1.2, h * 0.72, -s, h * 0.74);
  strokeTube(cr, palette::kBlue, s * 0.72, 3);
  cairo_move_to(cr, sx - s * 0.6, sy + s * 0.12);
  cairo_curve_to(cr, sx - s * 1.5, sy + s * 0.2, s * 1.4, h * 0.64, -s, h * 0.66);
  strokeLine(cr, palette::kBlue.lighter(0.35), s * 0.1);  // the sleeve's sheen
  cairo_save(cr);
  cairo_translate(cr, sx, sy);
  cairo_rotate(cr, std::atan2(sy - wy, sx - wx));
  roundedRect(cr, -s * 0.12, -s * 0.42, s * 0.24, s * 0.84, s * 0.1);  // cuff
  fillSoft(cr, palette::kBlue.lighter(0.2), 3);
  cairo_restore(cr);
}

// An open hand, palm forward, fingers up, centred on the frame's origin; tilted by the caller.
void openHand(cairo_t* cr, double s, const Color& skin) {
  for (int i = 0; i < 4; ++i) {
    const double x = -s * 0.42 + i * s * 0.25, len = s * (i == 1 || i == 2 ? 0.95 : 0.8);
    roundedRect(cr, x, -len, s * 0.2, len + s * 0.1, s * 0.1);
    fillSoft(cr, skin, 3);
  }
  cairo_save(cr);
  cairo_translate(cr, s * 0.5, -s * 0.02);
  cairo_rotate(cr, 0.7);
  roundedRect(cr, -s * 0.1, -s * 0.55, s * 0.21, s * 0.6, s * 0.1);  // thumb
  fillSoft(cr, skin, 3);
  cairo_restore(cr);
  ellipse(cr, 0, s * 0.15, s * 0.5, s * 0.42);
  fillSoft(cr, skin, 3);
  cairo_move_to(cr, s * 0.3, s * 0.0);  // the crease round the thumb's root
  cairo_curve_to(cr, s * 0.05, s * 0.08, s * 0.0, s * 0.3, s * 0.12, s * 0.45);
  strokeLine(cr, skin.darker(0.2), 2);
}

// One arm of the finale's clapping pairs, drawn for the left side (the right side mirrors it).
// The game centres the picture on the pair's place near the screen's edge, so the palm sits well
// inside the picture's centre and the arm runs out to the outer edge. `back` hands are a touch
// darker; `tilt` turns the hand about its palm.
void clapHand(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double s = 80, ox = a.w / 2 + s * 2.45, oy = a.h / 2, tilt = a.entry.number("tilt", 0);
  const Color skin = a.entry.integer("back", 0) == 1 ? Color::rgb(0xF0B990) : Color::rgb(0xFFD2B0);
  clapArm(cr, ox - std::sin(tilt) * s * 0.55, oy + std::cos(tilt) * s * 0.55, s, skin, a.h);
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  cairo_rotate(cr, tilt);
  openHand(cr, s, skin);
  cairo_restore(cr);
}

}  // namespace

void addShellShapes(ShapeRegistry& r) {
  r.add("suitcase", suitcase);
  r.add("suitcase_back", suitcaseBack);
  r.add("suitcase_front", suitcaseFront);
  r.add("suitcase_handle", suitcaseHandle);
  r.add("room", room);
  r.add("table", table);
  r.add("claphand", clapHand);
}

}  // namespace assetgen::art
