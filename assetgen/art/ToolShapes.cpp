#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "art/Shapes.h"
#include "core/Draw.h"
#include "core/Palette.h"

namespace assetgen::art {

namespace {

using namespace draw;

const Color kSyrup = Color::rgb(0xE0457B);
const Color kTea = Color::rgb(0xC7772E);
const Color kRubber = Color::rgb(0xF26B5B);
const Color kFluid = Color::rgb(0x7CC8F2);

// ---- plasters ---------------------------------------------------------------------------------

// One plaster strip centred at the origin along x: sticky wings with holes and a pale pad.
void plasterStrip(cairo_t* cr, const Color& c, double length, double width) {
  roundedRect(cr, -length / 2, -width / 2, length, width, width * 0.47);
  fillSoft(cr, c, 2);
  roundedRect(cr, -length * 0.17, -width * 0.4, length * 0.34, width * 0.8, width * 0.19);
  fillSoft(cr, c.lighter(0.55), 1.5);
  for (int i = 0; i < 3; ++i) {
    for (double side : {-1.0, 1.0}) {
      ellipse(cr, side * length * (0.38 - 0.07 * i), width * (i % 2 ? 0.08 : -0.08), 1.6, 1.6);
    }
  }
  setColor(cr, c.darker(0.3));
  cairo_fill(cr);
}

// A sticking plaster lying across the picture; early frames still carry their backing papers,
// peeling away towards the last frame. The stuck plaster is two short strips crossed, which read
// as a plaster in any slot (a single strip under the mouth would hang from it like a tongue).
void plaster(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h, peel = a.frames > 1 ? 1 - a.t() : 0;
  const Color c = a.entry.color("color", palette::kYellow);
  cairo_translate(cr, w / 2, h / 2);
  if (peel <= 0) {
    for (double turn : {0.45, -0.45}) {
      cairo_save(cr);
      cairo_rotate(cr, turn);
      plasterStrip(cr, c, w * 0.5, h * 0.42);
      cairo_restore(cr);
    }
    return;
  }
  plasterStrip(cr, c, w - 6, h * 0.64);
  for (int side : {-1, 1}) {  // backing papers lifting off both wings
    cairo_save(cr);
    cairo_translate(cr, side * w * 0.16, 0);
    cairo_rotate(cr, -side * peel * 0.5);
    const double len = w * 0.33;
    cairo_rectangle(cr, side < 0 ? -len : 0, -h * 0.3, len, h * 0.6);
    fillSoft(cr, Color{1, 1, 1, 0.92}, 1.5);
    cairo_restore(cr);
  }
}

// A plaster box half: `part=top` is the lid, anything else the box.
void plasterBox(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const Color c = palette::kBlue;
  if (a.entry.text("part") == "top") {
    roundedRect(cr, 3, h * 0.3, w - 6, h * 0.6, 10);
    fillGradient(cr, c.lighter(0.3), c, 0, h, 3);
    roundedRect(cr, w * 0.35, h * 0.42, w * 0.3, h * 0.36, 8);
    fillSoft(cr, palette::kYellow, 2);
    return;
  }
  roundedRect(cr, 3, h * 0.1, w - 6, h * 0.86, 10);
  fillGradient(cr, c, c.darker(0.15), 0, h, 3);
  roundedRect(cr, w * 0.2, h * 0.35, w * 0.6, h * 0.34, h * 0.15);
  fillSoft(cr, palette::kPink, 2);
  roundedRect(cr, w * 0.4, h * 0.4, w * 0.2, h * 0.24, 6);
  fillSoft(cr, palette::kPink.lighter(0.5), 1.5);
}

// The free slot a plaster can go on: a faint dashed ring.
void plasterSlot(const ShapeArgs& a) {
  ellipse(a.cr, a.w / 2, a.h / 2, a.w / 2 - 2, a.h / 2 - 2);
  const double dash[] = {4, 3};
  cairo_set_dash(a.cr, dash, 2, 0);
  strokeLine(a.cr, palette::kWhite.withAlpha(0.7), 2);
}

// ---- cream, bottles, spoon, cup ----------------------------------------------------------------

void creamTube(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const Color c = a.entry.color("color", palette::kWhite);
  roundedRect(cr, w * 0.32, h * 0.02, w * 0.36, h * 0.14, 6);  // cap
  fillGradient(cr, palette::kBlue.lighter(0.2), palette::kBlue, 0, h * 0.16, 2);
  cairo_move_to(cr, w * 0.3, h * 0.15);
  cairo_line_to(cr, w * 0.7, h * 0.15);
  cairo_curve_to(cr, w * 0.95, h * 0.4, w * 0.95, h * 0.75, w * 0.95, h * 0.92);
  cairo_line_to(cr, w * 0.05, h * 0.92);
  cairo_curve_to(cr, w * 0.05, h * 0.75, w * 0.05, h * 0.4, w * 0.3, h * 0.15);
  cairo_close_path(cr);
  fillGradient(cr, c, c.darker(0.12), 0, h, 2.5);
  roundedRect(cr, w * 0.03, h * 0.9, w * 0.94, h * 0.08, 3);  // crimped end
  fillSoft(cr, palette::kSteel, 2);
  roundedRect(cr, w * 0.2, h * 0.42, w * 0.6, h * 0.3, 8);
  fillSoft(cr, palette::kBlue.lighter(0.5), 2);
  roundedRect(cr, w * 0.44, h * 0.47, w * 0.12, h * 0.2, 2);
  roundedRect(cr, w * 0.3, h * 0.53, w * 0.4, h * 0.08, 2);
  setColor(cr, palette::kRed);
  cairo_fill(cr);
  shine(cr, w * 0.3, h * 0.35, w * 0.06, h * 0.12, 0.5);
}

// A squeezed-out blob of cream: a soft white swirl in three tiers.
void creamBlob(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const Color c = a.entry.color("color", palette::kWhite);
  const double tiers[][4] = {
      {0.5, 0.72, 0.46, 0.22}, {0.5, 0.5, 0.34, 0.18}, {0.5, 0.3, 0.2, 0.14}};
  for (const auto& t : tiers) {
    ellipse(cr, w * t[0], h * t[1], w * t[2], h * t[3]);
    fillGradient(cr, c, c.darker(0.15), h * (t[1] - t[3]), h * (t[1] + t[3]), 2);
  }
  cairo_move_to(cr, w * 0.4, h * 0.2);
  cairo_curve_to(cr, w * 0.45, h * 0.08, w * 0.55, h * 0.06, w * 0.62, h * 0.04);
  cairo_curve_to(cr, w * 0.6, h * 0.12, w * 0.62, h * 0.18, w * 0.6, h * 0.22);
  cairo_close_path(cr);
  fillSoft(cr, c, 2);
  shine(cr, w * 0.36, h * 0.46, w * 0.08, h * 0.05, 0.6);
}

// A medicine bottle: glass body with a liquid level, a label and a cap.
void bottle(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const Color glass = a.entry.color("glass", Color::rgb(0xA9672F, 0.9));
  const Color liquid = a.entry.color("liquid", kSyrup);
  const Color cap = a.entry.color("cap", palette::kWhite);
  const double neck = a.entry.number("neck", 0.3);
  roundedRect(cr, w * (0.5 - neck / 2), h * 0.02, w * neck, h * 0.16, 6);
  fillGradient(cr, cap, cap.darker(0.12), 0, h * 0.18, 2.5);
  roundedRect(cr, w * (0.5 - neck / 2 + 0.03), h * 0.16, w * (neck - 0.06), h * 0.1, 3);
  fillSoft(cr, glass, 2);
  roundedRect(cr, w * 0.06, h * 0.24, w * 0.88, h * 0.74, w * 0.2);
  fillSoft(cr, glass, 3);
  cairo_save(cr);
  roundedRect(cr, w * 0.06, h * 0.24, w * 0.88, h * 0.74, w * 0.2);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, h * 0.42, w, h);
  setColor(cr, liquid.withAlpha(0.75));
  cairo_fill(cr);
  cairo_restore(cr);
  roundedRect(cr, w * 0.14, h * 0.5, w * 0.72, h * 0.3, 6);
  fillSoft(cr, palette::kWhite, 2);
  const double cx = w / 2, cy = h * 0.65, s = std::fmin(w * 0.14, h * 0.1);
  roundedRect(cr, cx - s * 0.33, cy - s, s * 0.66, s * 2, 2);
  roundedRect(cr, cx - s, cy - s * 0.33, s * 2, s * 0.66, 2);
  setColor(cr, palette::kRed);
  cairo_fill(cr);
  shine(cr, w * 0.2, h * 0.4, w * 0.05, h * 0.1, 0.6);
}

// The syrup spoon: bowl at the lower left (its rim is the working tip), handle rising to the
// upper right where the finger holds it.
void spoon(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const double bx = w * 0.25, by = h * 0.72;
  cairo_move_to(cr, bx + w * 0.1, by - h * 0.1);
  cairo_curve_to(cr, w * 0.5, h * 0.4, w * 0.75, h * 0.2, w * 0.93, h * 0.06);
  strokeTube(cr, palette::kSteel, w * 0.06, w * 0.0125);
  cairo_save(cr);
  cairo_translate(cr, bx, by);
  cairo_rotate(cr, -0.6);
  ellipse(cr, 0, 0, w * 0.24, h * 0.17);
  fillRound(cr, palette::kSteel, -w * 0.08, -h * 0.06, w * 0.3, 2.5);
  ellipse(cr, 0, h * 0.01, w * 0.18, h * 0.12);
  setColor(cr, palette::kSteel.darker(0.12));
  cairo_fill(cr);
  cairo_restore(cr);
  shine(cr, bx - w * 0.06, by - h * 0.06, w * 0.05, h * 0.03, 0.8);
}

// The syrup puddle that sits in the spoon's bowl.
void syrupPuddle(const ShapeArgs& a) {
  ellipse(a.cr, a.w / 2, a.h / 2, a.w / 2 - 2, a.h / 2 - 2);
  fillRound(a.cr, kSyrup, a.w * 0.4, a.h * 0.35, a.w * 0.5, 1.5);
  shine(a.cr, a.w * 0.35, a.h * 0.35, a.w * 0.12, a.h * 0.08, 0.7);
}

// The tea cup: `part=front` body with the handle on the right (the rim's left end is the drinking
// edge), `part=back` the inside wall seen over the rim, `part=tea` the tea's surface.
void cup(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const std::string part = a.entry.text("part");
  const Color c = palette::kPink;
  if (part == "tea") {
    ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    fillRound(cr, kTea, w * 0.4, h * 0.4, w * 0.5, 2);
    return;
  }
  if (part == "back") {
    ellipse(cr, w * 0.38, h * 0.2, w * 0.37, h * 0.09);
    fillSoft(cr, c.darker(0.1), 3);
    ellipse(cr, w * 0.38, h * 0.21, w * 0.33, h * 0.07);
    setColor(cr, palette::kWhite.darker(0.08));
    cairo_fill(cr);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, w * 0.8, h * 0.45, h * 0.17, -M_PI / 2, M_PI / 2);
  strokeTube(cr, c, h * 0.06, h * 0.015);
  cairo_move_to(cr, 2, h * 0.12);
  cairo_line_to(cr, w * 0.76 - 2, h * 0.12);
  cairo_curve_to(cr, w * 0.76, h * 0.6, w * 0.62, h * 0.9, w * 0.5, h * 0.9);
  cairo_line_to(cr, w * 0.26, h * 0.9);
  cairo_curve_to(cr, w * 0.14, h * 0.9, 0, h * 0.6, 2, h * 0.12);
  cairo_close_path(cr);
  fillGradient(cr, c.lighter(0.3), c, 0, h, 3);
  ellipse(cr, w * 0.38, h * 0.93, w * 0.3, h * 0.05);
  fillSoft(cr, c.darker(0.1), 2.5);
  for (int i = 0; i < 3; ++i) {  // polka dots
    ellipse(cr, w * (0.18 + 0.2 * i), h * (0.45 + 0.1 * (i % 2)), w * 0.04, w * 0.04);
  }
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
  shine(cr, w * 0.13, h * 0.4, w * 0.03, h * 0.14, 0.5);
}

// ---- napkins and cotton -----------------------------------------------------------------------

void tissue(cairo_t* cr, double cx, double top, double w, double h, const Color& c) {
  cairo_move_to(cr, cx - w / 2, top + h);
  cairo_curve_to(cr, cx - w * 0.6, top + h * 0.4, cx - w * 0.3, top, cx - w * 0.05, top + h * 0.1);
  cairo_curve_to(cr, cx + w * 0.1, top - h * 0.05, cx + w * 0.5, top + h * 0.2, cx + w / 2,
                 top + h);
  cairo_close_path(cr);
  fillSoft(cr, c, 2);
  cairo_move_to(cr, cx - w * 0.1, top + h * 0.2);
  cairo_curve_to(cr, cx, top + h * 0.5, cx - w * 0.05, top + h * 0.7, cx + w * 0.05, top + h);
  strokeLine(cr, c.darker(0.15), 2);
}

void napkinBox(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  tissue(cr, w / 2, h * 0.02, w * 0.4, h * 0.4, palette::kWhite);
  roundedRect(cr, 3, h * 0.3, w - 6, h * 0.67, 10);
  fillGradient(cr, palette::kTeal.lighter(0.3), palette::kTeal, 0, h, 3);
  roundedRect(cr, w * 0.25, h * 0.34, w * 0.5, h * 0.1, h * 0.05);
  setColor(cr, palette::kTeal.darker(0.35));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    star(cr, w * (0.25 + 0.25 * i), h * 0.72, h * 0.08, h * 0.035, 5);
    fillSoft(cr, palette::kYellow, 1.5);
  }
}

// A soft square tissue with folds; `color` makes the dentist's bib.
void napkin(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const Color c = a.entry.color("color", palette::kWhite);
  cairo_move_to(cr, w * 0.1, h * 0.12);
  cairo_curve_to(cr, w * 0.4, h * 0.04, w * 0.6, h * 0.16, w * 0.9, h * 0.08);
  cairo_curve_to(cr, w * 0.96, h * 0.4, w * 0.86, h * 0.6, w * 0.92, h * 0.9);
  cairo_curve_to(cr, w * 0.6, h * 0.96, w * 0.4, h * 0.86, w * 0.08, h * 0.92);
  cairo_curve_to(cr, w * 0.04, h * 0.6, w * 0.14, h * 0.4, w * 0.1, h * 0.12);
  cairo_close_path(cr);
  fillGradient(cr, c, c.darker(0.08), 0, h, 2.5);
  cairo_move_to(cr, w * 0.5, h * 0.12);
  cairo_curve_to(cr, w * 0.45, h * 0.4, w * 0.55, h * 0.6, w * 0.5, h * 0.88);
  cairo_move_to(cr, w * 0.12, h * 0.5);
  cairo_curve_to(cr, w * 0.4, h * 0.45, w * 0.6, h * 0.55, w * 0.9, h * 0.5);
  strokeLine(cr, c.darker(0.12), 2);
}

void cottonBall(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 6; ++i) {
    const double angle = i * M_PI / 3;
    ellipse(cr, cx + std::cos(angle) * r * 0.45, cy + std::sin(angle) * r * 0.45, r * 0.55,
            r * 0.55);
  }
  fillSoft(cr, palette::kWhite, 1.5);
  ellipse(cr, cx, cy, r * 0.6, r * 0.6);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
}

void cottonCup(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  for (int i = 0; i < 3; ++i)
    cottonBall(cr, w * (0.3 + 0.2 * i), h * (0.22 + 0.06 * (i % 2)), w * 0.17);
  cairo_move_to(cr, w * 0.08, h * 0.3);
  cairo_line_to(cr, w * 0.92, h * 0.3);
  cairo_line_to(cr, w * 0.8, h * 0.95);
  cairo_line_to(cr, w * 0.2, h * 0.95);
  cairo_close_path(cr);
  fillGradient(cr, palette::kGlass.withAlpha(0.85), palette::kBlue.lighter(0.5), 0, h, 2.5);
  shine(cr, w * 0.25, h * 0.55, w * 0.04, h * 0.18, 0.6);
}

// A cotton pad; `dirt=1` draws only the brown smudge laid over it after use.
void cottonPad(const ShapeArgs& a) {
  if (a.entry.integer("dirt", 0) == 1) {
    ellipse(a.cr, a.w * 0.48, a.h * 0.52, a.w * 0.28, a.h * 0.22);
    ellipse(a.cr, a.w * 0.6, a.h * 0.44, a.w * 0.18, a.h * 0.16);
    setColor(a.cr, Color::rgb(0xB08A3C, 0.75));
    cairo_fill(a.cr);
    return;
  }
  cottonBall(a.cr, a.w / 2, a.h / 2, std::fmin(a.w, a.h) * 0.36);
}

void cottonStick(const ShapeArgs& a) {
  roundedRect(a.cr, 1, a.h * 0.25, a.w - 2, a.h * 0.5, a.h * 0.25);
  fillSoft(a.cr, palette::kWhite.darker(0.05), 1);
}

void cottonHead(const ShapeArgs& a) {
  ellipse(a.cr, a.w / 2, a.h / 2, a.w / 2 - 1.5, a.h / 2 - 1.5);
  fillRound(a.cr, a.entry.color("color", palette::kWhite), a.w * 0.4, a.h * 0.4, a.w * 0.5, 1.5);
}

// ---- pipette ----------------------------------------------------------------------------------

// Geometry of the pipette layers (all the same frame): rubber bulb on top, a slim glass tube below
// drawing out into a long thin tip at y = 0.945 h, where the drops form. The bulb pictures
// (released, squeezed) lie under the collar picture.
struct PipetteFrame {
  double w, h;
  double glassTop() const { return h * 0.46; }
  double tipY() const { return h * 0.945; }
  void glassPath(cairo_t* cr, double inset) const {
    const double l = w * 0.37 + inset, r = w * 0.63 - inset;
    cairo_move_to(cr, l, glassTop() + inset);
    cairo_line_to(cr, r, glassTop() + inset);
    cairo_line_to(cr, r, h * 0.68);
    cairo_curve_to(cr, r, h * 0.74, w * 0.53 - inset * 0.3, h * 0.76, w * 0.53 - inset * 0.3,
                   h * 0.8);
    cairo_line_to(cr, w * 0.52 - inset * 0.3, tipY() - inset);
    cairo_line_to(cr, w * 0.48 + inset * 0.3, tipY() - inset);
    cairo_line_to(cr, w * 0.47 + inset * 0.3, h * 0.8);
    cairo_curve_to(cr, w * 0.47 + inset * 0.3, h * 0.76, l, h * 0.74, l, h * 0.68);
    cairo_close_path(cr);
  }
  void bulbPath(cairo_t* cr, double squeeze) const {
    const double bw = w * (0.36 - 0.1 * squeeze);
    cairo_move_to(cr, w * 0.34, glassTop() + 2);
    cairo_curve_to(cr, w * 0.34, h * 0.3, w / 2 - bw, h * 0.25, w / 2 - bw, h * 0.15);
    cairo_curve_to(cr, w / 2 - bw, h * 0.0, w / 2 + bw, h * 0.0, w / 2 + bw, h * 0.15);
    cairo_curve_to(cr, w / 2 + bw, h * 0.25, w * 0.66, h * 0.3, w * 0.66, glassTop() + 2);
    cairo_close_path(cr);
  }
};

void pipetteLayer(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const PipetteFrame f{a.w, a.h};
  const std::string part = a.entry.text("part");
  if (part == "back") {
    f.glassPath(cr, 0);
    fillSoft(cr, palette::kGlass, 2.5);
  } else if (part == "mask") {
    f.glassPath(cr, 3);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
  } else if (part == "fluid") {
    cairo_rectangle(cr, 0, 0, a.w, a.h);
    setColor(cr, kFluid.withAlpha(0.9));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, a.w, 3);
    setColor(cr, kFluid.lighter(0.5));
    cairo_fill(cr);
  } else if (part == "bulb") {  // released or squeezed rubber bulb
    f.bulbPath(cr, a.entry.number("squeeze", 0));
    fillGradient(cr, kRubber.lighter(0.2), kRubber.darker(0.1), 0, f.glassTop(), 2.5);
    shine(cr, a.w * 0.4, a.h * 0.1, a.w * 0.07, a.h * 0.04, 0.5);
  } else if (part == "top") {  // the collar over the bulb's neck and the glass's shine
    roundedRect(cr, a.w * 0.3, f.glassTop() - a.h * 0.03, a.w * 0.4, a.h * 0.05, 3);
    fillSoft(cr, kRubber.darker(0.15), 2);
    shine(cr, a.w * 0.43, a.h * 0.58, a.w * 0.025, a.h * 0.08, 0.6);
  } else {  // the whole pipette in one picture (menu and tray)
    f.glassPath(cr, 0);
    fillSoft(cr, palette::kGlass, 2.5);
    cairo_save(cr);
    f.glassPath(cr, 3);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, a.h * 0.62, a.w, a.h);
    setColor(cr, kFluid.withAlpha(0.9));
    cairo_fill(cr);
    cairo_restore(cr);
    f.bulbPath(cr, 0);
    fillGradient(cr, kRubber.lighter(0.2), kRubber.darker(0.1), 0, f.glassTop(), 2.5);
    shine(cr, a.w * 0.4, a.h * 0.1, a.w * 0.07, a.h * 0.04, 0.5);
  }
}

// A white silhouette of a picture shape: hints where a tool goes.
void silhouette(const ShapeArgs& a) {
  cairo_push_group(a.cr);
  ShapeRegistry::all().get(a.entry.text("of"))(a);
  cairo_pattern_t* shape = cairo_pop_group(a.cr);
  setColor(a.cr, a.entry.color("color", palette::kWhite));
  cairo_mask(a.cr, shape);
  cairo_pattern_destroy(shape);
}

// ---- thermometer ------------------------------------------------------------------------------

// The thermometer lies along x with its bulb (the working tip) at the left end; the glass tube's
// axis is at y = h/2. `part=scale` draws only the tick marks over the liquid.
void thermometer(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h, cy = h / 2, br = h * 0.3;
  if (a.entry.text("part", "") == "scale") {
    // The ticks run between the face's mouth (left) and its eyes on the end cap.
    for (int i = 0; i < 12; ++i) {
      const double x = w * 0.43 + i * w * 0.036;
      cairo_move_to(cr, x, cy - h * 0.15);
      cairo_line_to(cr, x, cy - h * (i % 3 == 0 ? 0.3 : 0.22));
    }
    strokeLine(cr, palette::kInk.withAlpha(0.7), 2);
    shine(cr, w * 0.6, cy - h * 0.08, w * 0.3, h * 0.025, 0.6);
    return;
  }
  roundedRect(cr, br, cy - h * 0.2, w - br - 4, h * 0.4, h * 0.2);
  fillGradient(cr, palette::kWhite, palette::kSteel, cy - h * 0.2, cy + h * 0.2, 2.5);
  roundedRect(cr, w * 0.86, cy - h * 0.24, w * 0.13, h * 0.48, h * 0.12);  // end cap
  fillSoft(cr, palette::kBlue, 2.5);
  ellipse(cr, br + 2, cy, br, br);
  fillRound(cr, palette::kRed, br - 4, cy - 5, br, 2.5);
  cairo_rectangle(cr, br, cy - h * 0.07, w * 0.33 - br + 2, h * 0.14);  // liquid up to the scale
  setColor(cr, palette::kRed);
  cairo_fill(cr);
  shine(cr, br - 4, cy - br * 0.45, br * 0.3, br * 0.2, 0.8);
}

void thermoLiquid(const ShapeArgs& a) {
  roundedRect(a.cr, 0, 1, a.w, a.h - 2, (a.h - 2) / 2);
  fillGradient(a.cr, palette::kRed.lighter(0.3), palette::kRed, 0, a.h, 0);
}

// A soft halo (hot red or cool blue) hugging the thermometer behind it: layered outlines of the
// tube and bulb that fade out within a few units, so the glow stays on the tool. The game puts the
// picture's corner at (-188.67, -60.94) of the thermometer's centre at scale 2; it is drawn in
// thermometer units (tube from x -126 to 146, 32 high, bulb of radius 24 at x -124).
void glow(const ShapeArgs& a) {
  const Color c = a.entry.color("color");
  cairo_scale(a.cr, 0.5, 0.5);
  cairo_translate(a.cr, 188.67, 60.94);
  for (int i = 6; i >= 0; --i) {
    const double grow = 4 + i * 3.0;
    roundedRect(a.cr, -126 - grow, -16 - grow, 272 + 2 * grow, 32 + 2 * grow, 16 + grow);
    ellipse(a.cr, -124, 0, 24 + grow, 24 + grow);
    cairo_set_fill_rule(a.cr, CAIRO_FILL_RULE_WINDING);
    setColor(a.cr, c.withAlpha(0.13));
    cairo_fill(a.cr);
  }
}

// Cartoon eyes (two ovals with pupils) and a smiling mouth that the tools show when they react.
void cartoonEyes(const ShapeArgs& a) {
  for (int side : {-1, 1}) {
    const double cx = a.w / 2 + side * a.w * 0.24;
    ellipse(a.cr, cx, a.h / 2, a.w * 0.2, a.h * 0.42);
    fillSoft(a.cr, palette::kWhite, 2);
    ellipse(a.cr, cx + a.w * 0.04, a.h * 0.55, a.w * 0.09, a.h * 0.2);
    setColor(a.cr, palette::kInk);
    cairo_fill(a.cr);
    shine(a.cr, cx + a.w * 0.02, a.h * 0.45, a.w * 0.03, a.h * 0.06, 0.95);
  }
}

void cartoonMouth(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  cairo_move_to(cr, a.w * 0.1, a.h * 0.25);
  cairo_curve_to(cr, a.w * 0.25, a.h * 1.05, a.w * 0.75, a.h * 1.05, a.w * 0.9, a.h * 0.25);
  cairo_close_path(cr);
  fillSoft(cr, palette::kMouth, 2);
  ellipse(cr, a.w / 2, a.h * 0.72, a.w * 0.18, a.h * 0.12);
  setColor(cr, palette::kPink);
  cairo_fill(cr);
}

// ---- sprays -----------------------------------------------------------------------------------

// Sea-water nose spray: `part=bottle` the bottle, `part=top` the pump cap with its nozzle.
void seawater(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  if (a.entry.text("part") == "top") {
    cairo_move_to(cr, w * 0.38, h * 0.04);
    cairo_line_to(cr, w * 0.62, h * 0.04);
    cairo_line_to(cr, w * 0.7, h * 0.6);
    cairo_line_to(cr, w * 0.3, h * 0.6);
    cairo_close_path(cr);
    fillGradient(cr, palette::kWhite, palette::kSteel, 0, h, 2.5);
    roundedRect(cr, w * 0.12, h * 0.56, w * 0.76, h * 0.4, 8);
    fillGradient(cr, palette::kBlue.lighter(0.2), palette::kBlue, h * 0.5, h, 2.5);
    return;
  }
  roundedRect(cr, w * 0.08, h * 0.04, w * 0.84, h * 0.92, w * 0.3);
  fillGradient(cr, palette::kWhite, Color::rgb(0xD8EEF8), 0, h, 3);
  cairo_move_to(cr, w * 0.08, h * 0.6);  // waves
  for (int i = 0; i < 4; ++i) {
    cairo_curve_to(cr, w * (0.08 + 0.21 * i + 0.07), h * 0.55, w * (0.08 + 0.21 * i + 0.14),
                   h * 0.65, w * (0.08 + 0.21 * (i + 1)), h * 0.6);
  }
  cairo_line_to(cr, w * 0.92, h * 0.75);
  cairo_line_to(cr, w * 0.08, h * 0.75);
  cairo_close_path(cr);
  fillSoft(cr, palette::kBlue.lighter(0.2), 0);
  ellipse(cr, w / 2, h * 0.4, w * 0.2, w * 0.12);  // a little fish
  cairo_move_to(cr, w * 0.68, h * 0.4);
  cairo_line_to(cr, w * 0.8, h * 0.36);
  cairo_line_to(cr, w * 0.8, h * 0.44);
  cairo_close_path(cr);
  fillSoft(cr, palette::kOrange, 1.5);
  shine(cr, w * 0.25, h * 0.25, w * 0.06, h * 0.12, 0.6);
}

// A fine mist cloud sprayed out of a nozzle.
void mist(const ShapeArgs& a) {
  for (int i = 0; i < 14; ++i) {
    const double angle = i * 2.4, d = (i % 5) / 5.0;
    const double r = std::fmin(a.w, a.h) * (0.08 + 0.05 * (i % 3));
    ellipse(a.cr, a.w / 2 + std::cos(angle) * d * a.w * 0.35,
            a.h / 2 + std::sin(angle) * d * a.h * 0.35, r, r);
  }
  setColor(a.cr, Color::rgb(0xE6F6FF, 0.7));
  cairo_fill(a.cr);
}

// Disinfectant spray bottle with a trigger head whose nozzle points left at the top-left corner;
// `pressed=1` pulls the trigger in.
void triggerSpray(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const bool pressed = a.entry.integer("pressed", 0) == 1;
  roundedRect(cr, w * 0.18, h * 0.3, w * 0.72, h * 0.68, w * 0.2);
  fillGradient(cr, palette::kGreen.lighter(0.3), palette::kGreen, 0, h, 3);
  roundedRect(cr, w * 0.28, h * 0.5, w * 0.52, h * 0.3, 8);
  fillSoft(cr, palette::kWhite, 2);
  roundedRect(cr, w * 0.47, h * 0.56, w * 0.1, h * 0.18, 2);
  roundedRect(cr, w * 0.37, h * 0.61, w * 0.3, h * 0.07, 2);
  setColor(cr, palette::kGreen.darker(0.2));
  cairo_fill(cr);
  roundedRect(cr, w * 0.36, h * 0.2, w * 0.36, h * 0.12, 5);  // neck
  fillSoft(cr, palette::kWhite, 2);
  cairo_move_to(cr, w * 0.02, h * 0.08);  // head with the nozzle
  cairo_line_to(cr, w * 0.75, h * 0.04);
  cairo_curve_to(cr, w * 0.9, h * 0.05, w * 0.9, h * 0.2, w * 0.75, h * 0.22);
  cairo_line_to(cr, w * 0.3, h * 0.22);
  cairo_line_to(cr, w * 0.02, h * 0.16);
  cairo_close_path(cr);
  fillGradient(cr, palette::kOrange.lighter(0.2), palette::kOrange, 0, h * 0.22, 2.5);
  cairo_save(cr);
  cairo_translate(cr, w * 0.3, h * 0.22);
  cairo_rotate(cr, pressed ? 0.5 : 0.15);
  roundedRect(cr, -w * 0.05, 0, w * 0.1, h * 0.16, w * 0.05);  // trigger
  fillSoft(cr, palette::kOrange.darker(0.1), 2);
  cairo_restore(cr);
  if (pressed) {
    ellipse(cr, w * 0.06, h * 0.12, w * 0.05, w * 0.05);
    setColor(cr, Color::rgb(0xE6F6FF, 0.9));
    cairo_fill(cr);
  }
}

// Throat spray: small bottle at the bottom, pump, and a long thin nozzle bending up to the top
// right; `pressed=1` pushes the pump down.
void throatSpray(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const double press = a.entry.integer("pressed", 0) == 1 ? h * 0.03 : 0;
  cairo_move_to(cr, w * 0.45, h * 0.44 + press);
  cairo_curve_to(cr, w * 0.45, h * 0.2, w * 0.6, h * 0.1, w * 0.9, h * 0.07);
  strokeTube(cr, palette::kWhite, w * 0.08, w * 0.02);
  roundedRect(cr, w * 0.2, h * 0.42 + press, w * 0.5, h * 0.1, 8);  // pump collar
  fillSoft(cr, palette::kPurple, 2.5);
  roundedRect(cr, w * 0.12, h * 0.55, w * 0.66, h * 0.43, w * 0.18);
  fillGradient(cr, palette::kPurple.lighter(0.4), palette::kPurple, h * 0.55, h, 3);
  roundedRect(cr, w * 0.2, h * 0.68, w * 0.5, h * 0.18, 6);
  fillSoft(cr, palette::kWhite, 2);
  ellipse(cr, w * 0.45, h * 0.77, w * 0.12, h * 0.04);
  setColor(cr, palette::kPink);
  cairo_fill(cr);
}

// ---- syringe ----------------------------------------------------------------------------------

// The syringe lies along x, needle end at the left (x = 0 is the working tip), plunger at the
// right. Parts: barrel (back: nozzle up to 0.28 w, glass up to 0.74 w, finger flanges), liquid,
// needle (dent), plunger (move), glass front (top, laid over the glass only).
void syringe(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h, cy = h / 2;
  const std::string part = a.entry.text("part");
  if (part == "liquid") {
    roundedRect(cr, 0, h * 0.12, w, h * 0.82, 4);
    setColor(cr, Color::rgb(0x8FE0C8, 0.9));
    cairo_fill(cr);
  } else if (part == "needle") {
    cairo_move_to(cr, 0, cy);
    cairo_line_to(cr, w, cy - h * 0.3);
    cairo_line_to(cr, w, cy + h * 0.3);
    cairo_close_path(cr);
    fillSoft(cr, palette::kSteel, 1);
  } else if (part == "plunger") {
    roundedRect(cr, 0, cy - h * 0.12, w * 0.8, h * 0.24, 3);
    fillSoft(cr, palette::kWhite.darker(0.05), 2);
    roundedRect(cr, w * 0.78, 3, w * 0.18, h - 6, 6);
    fillSoft(cr, palette::kBlue, 2.5);
    roundedRect(cr, 0, cy - h * 0.3, w * 0.06, h * 0.6, 3);
    fillSoft(cr, palette::kInk.lighter(0.3), 2);
  } else if (part == "front") {
    for (int i = 0; i < 8; ++i) {
      cairo_move_to(cr, w * (0.12 + i * 0.1), cy - h * 0.2);
      cairo_line_to(cr, w * (0.12 + i * 0.1), cy - h * (i % 2 ? 0.1 : 0.03));
    }
    strokeLine(cr, palette::kInk.withAlpha(0.6), 2);
    shine(cr, w * 0.5, cy - h * 0.15, w * 0.38, h * 0.03, 0.7);
  } else {
    cairo_move_to(cr, 2, cy - h * 0.04);  // nozzle cone
    cairo_line_to(cr, w * 0.2, cy - h * 0.1);
    cairo_line_to(cr, w * 0.29, cy - h * 0.16);
    cairo_line_to(cr, w * 0.29, cy + h * 0.16);
    cairo_line_to(cr, w * 0.2, cy + h * 0.1);
    cairo_line_to(cr, 2, cy + h * 0.04);
    cairo_close_path(cr);
    fillSoft(cr, palette::kSteel, 2);
    // A dark rim keeps the barrel readable against the dark throat.
    roundedRect(cr, w * 0.27, cy - h * 0.26, w * 0.47, h * 0.52, 8);
    cairo_path_t* barrel = cairo_copy_path(cr);
    fillSoft(cr, palette::kGlass, 2.5);
    cairo_append_path(cr, barrel);
    cairo_path_destroy(barrel);
    strokeLine(cr, palette::kInk.withAlpha(0.75), 3);
    roundedRect(cr, w * 0.72, 4, w * 0.06, h - 8, 4);
    fillSoft(cr, palette::kWhite.darker(0.05), 2.5);
  }
}

// ---- dentist ----------------------------------------------------------------------------------

using Point2 = std::pair<double, double>;

// Points "x,y;x,y;..." of a manifest field.
std::vector<Point2> points(const ManifestEntry& entry, const std::string& key) {
  std::vector<Point2> result;
  std::istringstream in(entry.text(key));
  std::string point;
  while (std::getline(in, point, ';')) {
    const size_t comma = point.find(',');
    result.emplace_back(std::stod(point.substr(0, comma)), std::stod(point.substr(comma + 1)));
  }
  return result;
}

Point2 point(const ManifestEntry& entry, const std::string& key, const Point2& fallback) {
  return entry.has(key) ? points(entry, key).at(0) : fallback;
}

constexpr double kHoseWidth = 9;
constexpr double kCoilReach = 27;  // how far a coil swings to either side

// The drill hose: it leaves `from` (the top middle by default) and runs straight through the
// points of `via`, coils down to `coil` pixels from the top, then hangs loosely to `to` (below
// the middle of the bottom edge by default), where the layouts keep its end off the screen.
void hose(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  auto [x, y] = point(a.entry, "from", {w / 2, 2});
  cairo_move_to(cr, x, y);
  if (a.entry.has("via")) {
    for (const auto& [vx, vy] : points(a.entry, "via")) cairo_line_to(cr, x = vx, y = vy);
  }
  const double loop = (a.entry.number("coil", y) - y) / 6.5;
  for (int i = 0; loop > 0 && i < 6; ++i) {
    const double top = y + loop * (i + 1);
    cairo_curve_to(cr, x + kCoilReach, top - loop * 0.5, x + kCoilReach, top, x, top);
    cairo_curve_to(cr, x - kCoilReach, top, x - kCoilReach, top + loop * 0.25, x,
                   top + loop * 0.25);
  }
  cairo_get_current_point(cr, &x, &y);
  const auto [tx, ty] = point(a.entry, "to", {x, h + 10});
  const double sway = std::fmin(w * 0.3, 18);
  cairo_curve_to(cr, x + sway, y + (ty - y) * 0.4, tx - sway, y + (ty - y) * 0.7, tx, ty);
  strokeTube(cr, a.entry.color("color", palette::kGrey), kHoseWidth, kHoseWidth * 0.23);
}

// The dentist's drill handpiece: a pen-shaped body `body` pixels long (the picture's height by
// default), its head at the top with the burr pointing left (the working tip near
// (0, 0.15 body)). With `hose`, a hose leaves its back end through those points and ends in a
// coupling where the hose pictures begin beside it.
void drill(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.entry.number("body", a.h);
  const Color c = a.entry.color("color", palette::kWhite);
  if (a.entry.has("hose")) {
    cairo_move_to(cr, w * 0.52, h * 0.9);
    for (const auto& [x, y] : points(a.entry, "hose")) cairo_line_to(cr, x, y);
    double x, y;
    cairo_get_current_point(cr, &x, &y);
    strokeTube(cr, palette::kGrey, kHoseWidth + 2, kHoseWidth * 0.23);
    ellipse(cr, x, y, kHoseWidth * 0.8, kHoseWidth * 0.8);
    fillSoft(cr, palette::kSteel, 2);
  }

  cairo_move_to(cr, w * 0.32, h * 0.16);
  cairo_line_to(cr, w * 0.56, h * 0.16);
  cairo_line_to(cr, w * 0.72, h * 0.96);
  cairo_line_to(cr, w * 0.32, h * 0.96);
  cairo_close_path(cr);
  fillGradient(cr, c, c.darker(0.15), 0, h, 2.5);
  for (int i = 0; i < 3; ++i) {
    roundedRect(cr, w * 0.36, h * (0.55 + 0.1 * i), w * 0.32, h * 0.03, 2);
    setColor(cr, a.entry.color("band", palette::kBlue));
    cairo_fill(cr);
  }
  roundedRect(cr, w * 0.16, h * 0.1, w * 0.5, h * 0.09, 8);  // head
  fillSoft(cr, c.darker(0.05), 2.5);
  roundedRect(cr, w * 0.02, h * 0.14, w * 0.18, h * 0.03, 2);  // the burr: the working tip
  fillSoft(cr, palette::kSteel, 2);
  shine(cr, w * 0.45, h * 0.4, w * 0.03, h * 0.15, 0.6);
}

// A tooth brush lying flat, bristles up at the right end.
void toothbrush(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  roundedRect(cr, 3, h * 0.55, w * 0.75, h * 0.3, h * 0.15);
  fillGradient(cr, palette::kTeal.lighter(0.3), palette::kTeal, h * 0.55, h * 0.85, 2.5);
  roundedRect(cr, w * 0.7, h * 0.58, w * 0.28, h * 0.22, h * 0.1);
  fillSoft(cr, palette::kTeal, 2.5);
  for (int i = 0; i < 6; ++i) {
    roundedRect(cr, w * (0.72 + i * 0.042), h * 0.1, w * 0.032, h * 0.5, 2);
    fillSoft(cr, i % 2 ? palette::kWhite : palette::kBlue.lighter(0.5), 1);
  }
}

// A small burr seen from its axis: a disc with cutting edges; frames turn it.
void burr(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double cx = a.w / 2, cy = a.h / 2, r = std::fmin(a.w, a.h) / 2 - 2;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, a.t() * M_PI / 3);
  star(cr, 0, 0, r, r * 0.7, 8);
  fillRound(cr, a.entry.color("color", palette::kSteel), -r * 0.3, -r * 0.3, r * 1.3, 1.5);
  ellipse(cr, 0, 0, r * 0.3, r * 0.3);
  fillSoft(cr, palette::kGrey, 1.5);
  cairo_restore(cr);
}

// ---- bin, X-ray, cast -------------------------------------------------------------------------

// Pedal bin: `part=back` its dark inside, `part=front` the body.
void bin(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  if (a.entry.text("part") == "back") {
    ellipse(cr, w / 2, h * 0.1, w * 0.44, h * 0.07);
    fillSoft(cr, palette::kInk.lighter(0.2), 2);
    return;
  }
  cairo_move_to(cr, w * 0.06, h * 0.1);
  cairo_line_to(cr, w * 0.94, h * 0.1);
  cairo_line_to(cr, w * 0.84, h * 0.96);
  cairo_line_to(cr, w * 0.16, h * 0.96);
  cairo_close_path(cr);
  fillGradient(cr, palette::kGreen.lighter(0.25), palette::kGreen.darker(0.1), 0, h, 3);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, w * (0.3 + 0.2 * i), h * 0.22);
    cairo_line_to(cr, w * (0.32 + 0.18 * i), h * 0.86);
  }
  strokeLine(cr, palette::kGreen.darker(0.2), 4);
  roundedRect(cr, w * 0.35, h * 0.9, w * 0.3, h * 0.08, 4);  // pedal
  fillSoft(cr, palette::kGrey, 2);
}

// The bin's lid, a low dome on the bin's rim (95% down the frame, 21 pixels above the bin's
// pivot): frame 0 closed over the opening, the last frame wide open, standing up on its hinge at
// the rim's back right. Closed, it stays inside the bin's tap area (the frame's lowest 34
// pixels) and below the patient's forearm, whose sting stands just above the bin.
void binLid(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h, t = a.t();
  cairo_save(cr);
  cairo_translate(cr, w * (0.95 - 0.06 * t), h * 0.95);
  cairo_rotate(cr, t * 1.0);
  cairo_scale(cr, 1 - t * 0.3, 1);
  cairo_move_to(cr, -w * 0.92, 0);
  cairo_curve_to(cr, -w * 0.9, -h * 0.18, -w * 0.05, -h * 0.18, 0, 0);
  cairo_close_path(cr);
  fillGradient(cr, palette::kGreen.lighter(0.4), palette::kGreen, -h * 0.14, 0, 2);
  roundedRect(cr, -w * 0.55, -h * 0.19, w * 0.18, h * 0.06, 2);
  fillSoft(cr, palette::kGrey, 1.5);
  cairo_restore(cr);
}

// The X-ray pictures fill the box `bx`, `by`, `bw`, `bh` (pixels) of their picture, all of it by
// default: the game's screen keeps empty room around its drawing, so that its pivot and working tip
// fall where the glass must be.
ShapeArgs inBox(const ShapeArgs& a) {
  cairo_translate(a.cr, a.entry.number("bx", 0), a.entry.number("by", 0));
  return ShapeArgs{a.cr, a.entry.number("bw", a.w), a.entry.number("bh", a.h), a.entry, a.frame,
                   a.frames};
}

// The X-ray camera's little screen switching on: dark, then a green glow sweeping down and a
// bone appearing.
void xrayCamera(const ShapeArgs& args) {
  const ShapeArgs a = inBox(args);
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h, t = a.t();
  roundedRect(cr, 3, 3, w - 6, h - 6, 12);
  fillSoft(cr, palette::kGrey.darker(0.2), 3);
  roundedRect(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.7, 8);
  setColor(cr, Color::rgb(0x102030).mix(Color::rgb(0x1F4A66), t));
  cairo_fill(cr);
  cairo_save(cr);
  roundedRect(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.7, 8);
  cairo_clip(cr);
  cairo_rectangle(cr, w * 0.1, h * 0.1 + h * 0.7 * t - 6, w * 0.8, 6);
  setColor(cr, Color::rgb(0x9CFFE0, 0.8 * (1 - t * 0.5)));
  cairo_fill(cr);
  if (t > 0.4) {
    const double alpha = (t - 0.4) / 0.6;
    cairo_move_to(cr, w * 0.3, h * 0.45);
    cairo_line_to(cr, w * 0.7, h * 0.45);
    strokeLine(cr, Color{1, 1, 1, alpha}, h * 0.08);
    for (double x : {0.3, 0.7}) {
      for (double dy : {-0.05, 0.05}) {
        ellipse(cr, w * x, h * (0.45 + dy), h * 0.06, h * 0.06);
      }
    }
    setColor(cr, Color{1, 1, 1, alpha});
    cairo_fill(cr);
  }
  cairo_restore(cr);
  ellipse(cr, w * 0.85, h * 0.88, h * 0.05, h * 0.05);
  setColor(cr, t > 0 ? palette::kGreen : palette::kRed);
  cairo_fill(cr);
}

// The big X-ray screen on its stand.
void xrayScreen(const ShapeArgs& args) {
  const ShapeArgs a = inBox(args);
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  roundedRect(cr, w * 0.44, h * 0.8, w * 0.12, h * 0.12, 4);
  fillSoft(cr, palette::kGrey, 2.5);
  roundedRect(cr, w * 0.25, h * 0.9, w * 0.5, h * 0.08, 6);
  fillSoft(cr, palette::kGrey.darker(0.1), 2.5);
  roundedRect(cr, 4, 4, w - 8, h * 0.8, 20);
  fillGradient(cr, palette::kSteel, palette::kGrey, 0, h * 0.8, 4);
  // The glass is see-through: the skeleton view shows in it from behind.
  roundedRect(cr, w * 0.07, h * 0.07, w * 0.86, h * 0.66, 12);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill_preserve(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // `bone=1` (the case folder's tile) lights the screen with a bone on it.
  const bool bone = a.entry.integer("bone", 0) == 1;
  setColor(cr, bone ? Color::rgb(0x1E3A5F) : Color::rgb(0x1F4A66, 0.12));
  cairo_fill(cr);
  if (bone) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.4);
    cairo_rotate(cr, -0.5);
    const double len = w * 0.26, r = h * 0.07;
    roundedRect(cr, -len, -r * 0.6, 2 * len, r * 1.2, r * 0.4);
    for (double end : {-len, len}) {
      ellipse(cr, end, -r * 0.7, r, r);
      ellipse(cr, end, r * 0.7, r, r);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillSoft(cr, Color::rgb(0xE8F4FF), 2.5);
    cairo_restore(cr);
  }
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, w * 0.1, h * (0.17 + 0.15 * i));
    cairo_line_to(cr, w * 0.9, h * (0.17 + 0.15 * i));
  }
  strokeLine(cr, Color::rgb(0x9CFFE0, 0.12), 2);
  ellipse(cr, w * 0.9, h * 0.765, h * 0.02, h * 0.02);
  setColor(cr, palette::kGreen);
  cairo_fill(cr);
}

// The handle of the X-ray screen that the finger holds: a grip `grip` pixels long on the left and
// the arm from it to the picture's right edge, where the screen's frame begins, at the height
// `ay` to `ay` + `ah` (fractions of the picture's height).
void xrayHandle(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h, grip = a.entry.number("grip", w * 0.62);
  const double top = h * a.entry.number("ay", 0.35), height = h * a.entry.number("ah", 0.3);
  roundedRect(cr, grip - 8, top, w - grip + 8, height, 8);
  fillSoft(cr, palette::kGrey, 2.5);
  roundedRect(cr, 4, h * 0.25, grip, h * 0.5, h * 0.25);
  fillGradient(cr, palette::kOrange.lighter(0.2), palette::kOrange.darker(0.1), h * 0.25, h * 0.75,
               3);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, grip * (0.2 + 0.2 * i), h * 0.32);
    cairo_line_to(cr, grip * (0.2 + 0.2 * i), h * 0.68);
  }
  strokeLine(cr, palette::kOrange.darker(0.3), 3);
}

// The cast: `kind=roll` a bandage roll lying on the table, `arm` an arm cast, `leg` a leg cast.
// All three share one frame (they swap on one image).
void cast(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const std::string kind = a.entry.text("kind");
  const Color plasterWhite = Color::rgb(0xF7F4EA);
  if (kind == "roll") {
    cairo_move_to(cr, w * 0.45, h * 0.7);
    cairo_curve_to(cr, w * 0.7, h * 0.75, w * 0.85, h * 0.8, w * 0.97, h * 0.92);
    cairo_line_to(cr, w * 0.75, h * 0.96);
    cairo_line_to(cr, w * 0.4, h * 0.9);
    cairo_close_path(cr);
    fillSoft(cr, plasterWhite, 2);
    ellipse(cr, w * 0.32, h * 0.5, w * 0.26, h * 0.44);
    fillSoft(cr, plasterWhite, 2.5);
    ellipse(cr, w * 0.32, h * 0.5, w * 0.1, h * 0.17);
    fillSoft(cr, palette::kGrey.lighter(0.3), 2);
    for (int i = 1; i < 3; ++i) {
      ellipse(cr, w * 0.32, h * 0.5, w * (0.1 + 0.05 * i), h * (0.17 + 0.08 * i));
      strokeLine(cr, palette::kGrey.lighter(0.1), 1.5);
    }
    return;
  }
  if (kind == "leg") {  // a boot-shaped cast
    cairo_move_to(cr, w * 0.06, h * 0.15);
    cairo_line_to(cr, w * 0.55, h * 0.1);
    cairo_line_to(cr, w * 0.62, h * 0.5);
    cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.95, h * 0.6, w * 0.95, h * 0.8);
    cairo_line_to(cr, w * 0.95, h * 0.92);
    cairo_line_to(cr, w * 0.12, h * 0.92);
    cairo_close_path(cr);
  } else {
    // An arm cast: a tube, thicker at the elbow. Put on the patient (pivot (87, 46) at scale
    // 1.07) it lies along the healed forearm, from the elbow at (29, 63) to the wrist at
    // (132, 70).
    cairo_move_to(cr, w * 0.12, h * 0.43);
    cairo_curve_to(cr, w * 0.4, h * 0.47, w * 0.6, h * 0.52, w * 0.8, h * 0.55);
    cairo_line_to(cr, w * 0.8, h * 0.98);
    cairo_curve_to(cr, w * 0.6, h * 0.95, w * 0.4, h * 0.95, w * 0.12, h * 0.97);
    cairo_curve_to(cr, w * 0.08, h * 0.85, w * 0.08, h * 0.55, w * 0.12, h * 0.43);
    cairo_close_path(cr);
  }
  cairo_path_t* shape = cairo_copy_path(cr);
  fillGradient(cr, plasterWhite, plasterWhite.darker(0.1), 0, h, 2.5);
  cairo_save(cr);
  cairo_append_path(cr, shape);
  cairo_path_destroy(shape);
  cairo_clip(cr);
  for (int i = 1; i < 5; ++i) {
    cairo_move_to(cr, w * (0.05 + 0.18 * i), 0);
    cairo_line_to(cr, w * (0.03 + 0.18 * i), h);
  }
  strokeLine(cr, palette::kGrey.lighter(0.2), 1.5);
  cairo_restore(cr);
  const double starY = kind == "leg" ? 0.5 : 0.74;
  star(cr, w * 0.45, h * starY, h * 0.12, h * 0.05, 5);
  fillSoft(cr, palette::kYellow, 1.5);
}

}  // namespace

void addToolShapes(ShapeRegistry& r) {
  r.add("plaster", plaster);
  r.add("plasterbox", plasterBox);
  r.add("plasterslot", plasterSlot);
  r.add("creamtube", creamTube);
  r.add("creamblob", creamBlob);
  r.add("bottle", bottle);
  r.add("spoon", spoon);
  r.add("syruppuddle", syrupPuddle);
  r.add("cup", cup);
  r.add("napkinbox", napkinBox);
  r.add("napkin", napkin);
  r.add("cottoncup", cottonCup);
  r.add("cottonpad", cottonPad);
  r.add("cottonstick", cottonStick);
  r.add("cottonhead", cottonHead);
  r.add("pipette", pipetteLayer);
  r.add("silhouette", silhouette);
  r.add("thermometer", thermometer);
  r.add("thermoliquid", thermoLiquid);
  r.add("glow", glow);
  r.add("cartooneyes", cartoonEyes);
  r.add("cartoonmouth", cartoonMouth);
  r.add("seawater", seawater);
  r.add("mist", mist);
  r.add("triggerspray", triggerSpray);
  r.add("throatspray", throatSpray);
  r.add("syringe", syringe);
  r.add("hose", hose);
  r.add("drill", drill);
  r.add("toothbrush", toothbrush);
  r.add("burr", burr);
  r.add("bin", bin);
  r.add("binlid", binLid);
  r.add("xraycamera", xrayCamera);
  r.add("xrayscreen", xrayScreen);
  r.add("xrayhandle", xrayHandle);
  r.add("cast", cast);
}

}  // namespace assetgen::art
