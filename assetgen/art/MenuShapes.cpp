/*
 * Draws the menu's pictures: backdrop, title banner, buttons, patient cards, folders and case
 * tiles. addMenuShapes registers the drawing functions, and a manifest entry later selects one by
 * name and supplies its options. The patient pictures look up a CharacterLook by the entry's
 * "char" and share the face and shoulders from ChildFace, while a case tile calls another
 * registered shape to draw its tool. Sizes are mostly fractions of the picture's width and height,
 * and later layers cover earlier ones, so the order of the drawing calls matters.
 */
#include <cmath>
#include <map>
#include <stdexcept>

#include "art/ChildFace.h"
#include "art/Shapes.h"
#include "core/Draw.h"
#include "core/Palette.h"

namespace assetgen::art {

namespace {

using namespace draw;

// The three ellipses form one path with one fill, so the overlaps are no denser than the rest. The
// cloud reaches 1.4 s to the left of x and 1.45 s to the right.
void cloud(cairo_t* cr, double x, double y, double s) {
  ellipse(cr, x, y, s, s * 0.6);
  ellipse(cr, x - s * 0.8, y + s * 0.2, s * 0.6, s * 0.45);
  ellipse(cr, x + s * 0.8, y + s * 0.2, s * 0.65, s * 0.45);
  setColor(cr, Color{1, 1, 1, 0.9});
  cairo_fill(cr);
}

// A little clinic: white house, red roof, a door, two windows and a red cross sign.
void clinicHouse(cairo_t* cr, double x, double y, double w, double h) {
  // The roof overhangs the walls by 8% of w on both sides, so the house is wider than the w passed
  // in. Its lower edge lies at 0.4 h and the wall starts at 0.38 h, which leaves no gap between
  // them.
  cairo_move_to(cr, x - w * 0.08, y + h * 0.4);
  cairo_line_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w * 1.08, y + h * 0.4);
  cairo_close_path(cr);
  fillSoft(cr, palette::kRed, 2);
  cairo_rectangle(cr, x, y + h * 0.38, w, h * 0.62);
  fillGradient(cr, palette::kWhite, palette::kCream, y, y + h, 2);
  roundedRect(cr, x + w * 0.4, y + h * 0.68, w * 0.2, h * 0.32, w * 0.05);
  fillSoft(cr, palette::kBlue, 2);
  for (double wx : {0.1, 0.7}) {
    roundedRect(cr, x + w * wx, y + h * 0.55, w * 0.2, h * 0.18, 3);
    fillSoft(cr, palette::kBlue.lighter(0.5), 2);
  }
  const double cx = x + w / 2, cy = y + h * 0.25, s = w * 0.1;
  ellipse(cr, cx, cy, s * 1.5, s * 1.5);
  fillSoft(cr, palette::kWhite, 1.5);
  // With w 100, s is 10: two bars 20 long and 6.6 wide cross on a white disc of radius 15.
  roundedRect(cr, cx - s * 0.33, cy - s, s * 0.66, s * 2, 1);
  roundedRect(cr, cx - s, cy - s * 0.33, s * 2, s * 0.66, 1);
  setColor(cr, palette::kRed);
  cairo_fill(cr);
}

// Sky, hills and a little clinic house: the title and menu backdrop.
void menuBackground(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  cairo_rectangle(cr, 0, 0, w, h);
  fillGradient(cr, palette::kBlue.lighter(0.35), palette::kBlue.lighter(0.8), 0, h * 0.7, 0);
  cloud(cr, w * 0.25, h * 0.14, w * 0.1);
  cloud(cr, w * 0.75, h * 0.25, w * 0.08);
  // The far hill is painted before the house and the near one after it, which places the house
  // between them.
  ellipse(cr, w * 0.15, h * 0.95, w * 0.7, h * 0.3);
  fillSoft(cr, palette::kGreen.lighter(0.2), 0);
  clinicHouse(cr, w * 0.55, h * 0.6, w * 0.32, h * 0.16);
  ellipse(cr, w * 0.9, h * 0.98, w * 0.6, h * 0.2);
  fillSoft(cr, palette::kGreen, 0);
  for (int i = 0; i < 7; ++i) {
    // Seven flowers from 0.08 w to 0.92 w, alternating between two heights and two colours. Both
    // radii use w, so the dots stay round in a tall picture.
    ellipse(cr, w * (0.08 + i * 0.14), h * (0.86 + 0.03 * (i % 2)), w * 0.015, w * 0.015);
    setColor(cr, i % 2 ? palette::kYellow : palette::kPink);
    cairo_fill(cr);
  }
}

void titleBanner(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  for (int side : {-1, 1}) {  // ribbon tails
    // side mirrors one tail to the other end. The tails start 0.02 w inside the band, which is
    // painted later and hides the joint.
    const double x = side < 0 ? w * 0.12 : w * 0.88;
    cairo_move_to(cr, x, h * 0.35);
    cairo_line_to(cr, x + side * w * 0.11, h * 0.38);
    cairo_line_to(cr, x + side * w * 0.06, h * 0.6);
    cairo_line_to(cr, x + side * w * 0.11, h * 0.82);
    cairo_line_to(cr, x, h * 0.8);
    cairo_close_path(cr);
    fillSoft(cr, palette::kRed.darker(0.15), 3);
  }
  cairo_move_to(cr, w * 0.1, h * 0.22);
  cairo_curve_to(cr, w * 0.35, h * 0.1, w * 0.65, h * 0.1, w * 0.9, h * 0.22);
  cairo_line_to(cr, w * 0.9, h * 0.72);
  // The lower edge repeats the upper curve half of h further down, so the band keeps the same
  // height along its length.
  cairo_curve_to(cr, w * 0.65, h * 0.6, w * 0.35, h * 0.6, w * 0.1, h * 0.72);
  cairo_close_path(cr);
  fillGradient(cr, palette::kRed.lighter(0.2), palette::kRed, 0, h * 0.7, 4);
  // A white medical cross between two hearts.
  const double cx = w / 2, cy = h * 0.4, s = h * 0.2;
  roundedRect(cr, cx - s * 0.35, cy - s, s * 0.7, s * 2, s * 0.12);
  roundedRect(cr, cx - s, cy - s * 0.35, s * 2, s * 0.7, s * 0.12);
  fillSoft(cr, palette::kWhite, 2);
  for (int side : {-1, 1}) {
    const double hx = cx + side * w * 0.25, hy = cy - s * 0.2;
    // The heart starts at its lower tip, rises over the left lobe to the notch at hy - 0.25 s, and
    // returns over the right lobe.
    cairo_move_to(cr, hx, hy + s * 0.9);
    cairo_curve_to(cr, hx - s * 1.2, hy, hx - s * 0.6, hy - s * 0.8, hx, hy - s * 0.25);
    cairo_curve_to(cr, hx + s * 0.6, hy - s * 0.8, hx + s * 1.2, hy, hx, hy + s * 0.9);
    fillSoft(cr, palette::kPink.lighter(0.3), 2);
  }
  for (int i = 0; i < 3; ++i) {
    // The middle star sits 5% of h higher than its neighbours.
    star(cr, w * (0.3 + 0.2 * i), h * 0.86 - (i % 2) * h * 0.05, h * 0.07, h * 0.03, 5);
    fillSoft(cr, palette::kYellow, 1.5);
  }
}

// Each branch only builds a path around (cx, cy), scaled by s; the white fill and thin outline at
// the end are common to all. A new symbol therefore needs just a path. An unknown name throws
// instead of giving a button without a symbol.
void icon(cairo_t* cr, const std::string& name, double cx, double cy, double s) {
  if (name == "play") {
    cairo_move_to(cr, cx - s * 0.35, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.55, cy);
    cairo_line_to(cr, cx - s * 0.35, cy + s * 0.5);
    cairo_close_path(cr);
  } else if (name == "house") {
    cairo_move_to(cr, cx, cy - s * 0.6);
    cairo_line_to(cr, cx + s * 0.65, cy);
    cairo_line_to(cr, cx + s * 0.45, cy);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 0.55);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.55);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.55);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.55);
    cairo_line_to(cr, cx - s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.65, cy);
    cairo_close_path(cr);
  } else if (name == "cross") {
    for (double angle : {M_PI / 4, -M_PI / 4}) {
      // Cairo transforms points as they are added, so the turned bar stays in the path after the
      // restore, and the later stroke is not affected by the rotation.
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, angle);
      roundedRect(cr, -s * 0.6, -s * 0.14, s * 1.2, s * 0.28, s * 0.1);
      cairo_restore(cr);
    }
    // With the winding rule the square where the bars cross is filled; the even-odd rule would
    // leave a hole there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  } else if (name == "lock") {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.3, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.3, cy);
    cairo_line_to(cr, cx + s * 0.18, cy);
    // Runs back along the inner radius in the opposite direction, which makes the shackle a bow
    // 0.12 s thick.
    cairo_arc_negative(cr, cx, cy - s * 0.1, s * 0.18, 2 * M_PI, M_PI);
    cairo_line_to(cr, cx - s * 0.18, cy);
    cairo_line_to(cr, cx - s * 0.3, cy);
    cairo_close_path(cr);
    roundedRect(cr, cx - s * 0.45, cy - s * 0.05, s * 0.9, s * 0.65, s * 0.1);
  } else if (name == "kids") {
    for (int side : {-1, 1}) {
      // The left child is the larger one. Body and head both scale with r, but the bodies end on
      // the same ground line, 0.5 s below the centre.
      const double x = cx + side * s * 0.3, r = s * (side < 0 ? 0.22 : 0.18);
      ellipse(cr, x, cy - s * 0.2, r, r);
      // Without a new sub-path, cairo would join the arc to the current point with a line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, cy + s * 0.5, r * 1.6, M_PI, 2 * M_PI);
      cairo_close_path(cr);
    }
  } else {
    throw std::runtime_error("no button icon \"" + name + "\"");
  }
  setColor(cr, palette::kWhite);
  // Keeps the path for the outline stroked next.
  cairo_fill_preserve(cr);
  setColor(cr, palette::kInk.withAlpha(0.25));
  cairo_set_line_width(cr, s * 0.04);
  cairo_stroke(cr);
}

// A round glossy button with a white symbol.
void button(const ShapeArgs& a) {
  const double cx = a.w / 2, cy = a.h / 2, r = std::fmin(a.w, a.h) / 2 - 3;
  const Color c = a.entry.color("color", palette::kGreen);
  // A darker disc set slightly lower shows as the button's edge. With r = 100 it ends 102 below
  // the centre and the face at 92, so a rim of 10 remains visible at the bottom.
  ellipse(a.cr, cx, cy + r * 0.05, r * 0.98, r * 0.97);
  setColor(a.cr, c.darker(0.35));
  cairo_fill(a.cr);
  ellipse(a.cr, cx, cy, r * 0.95, r * 0.92);
  fillRound(a.cr, c, cx - r * 0.3, cy - r * 0.4, r * 1.4, r * 0.04);
  shine(a.cr, cx - r * 0.2, cy - r * 0.55, r * 0.45, r * 0.2, 0.35);
  icon(a.cr, a.entry.text("icon"), cx, cy, r);
}

// A card file with the patient's portrait and a tab in its clothes colour.
void patientFolder(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const CharacterLook& look = characterLook(a.entry.text("char"));
  roundedRect(cr, w * 0.06, h * 0.02, w * 0.45, h * 0.12, w * 0.05);
  fillSoft(cr, look.shirt, 3);
  roundedRect(cr, w * 0.04, h * 0.08, w * 0.92, h * 0.9, w * 0.07);
  fillGradient(cr, palette::kCream, palette::kCream.darker(0.1), 0, h, 4);
  roundedRect(cr, w * 0.14, h * 0.16, w * 0.72, h * 0.62, w * 0.05);
  fillSoft(cr, look.shirt.lighter(0.6), 3);
  cairo_save(cr);
  // The window's rectangle is built again as a clip, because the shoulders can be longer than the
  // window: in a 100 by 100 picture they end at y = 91 and the window at 78. The restore below
  // lifts the clip for the lines under the portrait.
  roundedRect(cr, w * 0.14, h * 0.16, w * 0.72, h * 0.62, w * 0.05);
  cairo_clip(cr);
  drawShoulders(cr, w / 2, h * 0.42, w * 0.2, look);
  drawChildFace(cr, w / 2, h * 0.42, w * 0.2, look);
  cairo_restore(cr);
  for (int i = 0; i < 2; ++i) {
    roundedRect(cr, w * 0.18, h * (0.83 + 0.07 * i), w * (0.64 - 0.2 * i), h * 0.03, h * 0.015);
    setColor(cr, palette::kGrey);
    cairo_fill(cr);
  }
}

// A patient photo clipped to a card with a paper clip.
void photo(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const CharacterLook& look = characterLook(a.entry.text("char"));
  roundedRect(cr, 3, 3, w - 6, h - 6, 8);
  fillSoft(cr, palette::kWhite, 3);
  roundedRect(cr, w * 0.09, h * 0.08, w * 0.82, h * 0.72, 4);
  fillGradient(cr, palette::kBlue.lighter(0.6), palette::kBlue.lighter(0.3), 0, h, 0);
  cairo_save(cr);
  roundedRect(cr, w * 0.09, h * 0.08, w * 0.82, h * 0.72, 4);
  cairo_clip(cr);
  drawShoulders(cr, w / 2, h * 0.42, w * 0.24, look);
  drawChildFace(cr, w / 2, h * 0.42, w * 0.24, look);
  cairo_restore(cr);
  // The paper clip starts 4 pixels above the picture, so its upper end is cut off at the edge.
  roundedRect(cr, w * 0.78, -4, w * 0.1, h * 0.25, w * 0.05);
  setColor(cr, palette::kSteel.darker(0.2));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A name tag in the patient's colours: a small heart and the child's initial shape badge.
void nameTag(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const CharacterLook& look = characterLook(a.entry.text("char"));
  roundedRect(cr, 3, 3, w - 6, h - 6, h * 0.45);
  fillGradient(cr, look.shirt.lighter(0.3), look.shirt, 0, h, 3);
  // The face's place and size depend on h alone, so a wider tag only lengthens the bars beside it.
  drawChildFace(cr, h * 0.55, h / 2, h * 0.3, look);
  for (int i = 0; i < 3; ++i) {
    // The bars share the width left after the face. With w 340 and h 100 each gets 70, less a gap
    // of 6: they start at 110, 180 and 250 and are 64 wide. The tag must be wider than 1.3 h + 18,
    // or a bar has no width left.
    roundedRect(cr, h * 1.1 + i * (w - h * 1.3) / 3, h * 0.42, (w - h * 1.3) / 3 - 6, h * 0.16,
                h * 0.08);
    setColor(cr, palette::kWhite.withAlpha(0.85));
    cairo_fill(cr);
  }
}

// The case folder that opens over the menu: a manila folder with a paper and a medical cross.
void caseFolder(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const Color manila = Color::rgb(0xF5C76B);
  roundedRect(cr, w * 0.05, h * 0.02, w * 0.35, h * 0.08, w * 0.03);
  fillSoft(cr, manila.darker(0.1), 5);
  roundedRect(cr, w * 0.03, h * 0.06, w * 0.94, h * 0.92, w * 0.04);
  fillGradient(cr, manila, manila.darker(0.12), 0, h, 5);
  roundedRect(cr, w * 0.09, h * 0.1, w * 0.82, h * 0.84, w * 0.02);
  fillSoft(cr, palette::kWhite, 3);
  for (int i = 0; i < 3; ++i) {
    // The lines shrink from 0.45 w to 0.25 w, like the ragged end of a paragraph.
    roundedRect(cr, w * 0.15, h * (0.14 + 0.03 * i), w * (0.45 - 0.1 * i), h * 0.012, h * 0.006);
    setColor(cr, palette::kGrey);
    cairo_fill(cr);
  }
  const double cx = w * 0.8, cy = h * 0.17, s = w * 0.05;
  roundedRect(cr, cx - s * 0.35, cy - s, s * 0.7, s * 2, s * 0.1);
  roundedRect(cr, cx - s, cy - s * 0.35, s * 2, s * 0.7, s * 0.1);
  fillSoft(cr, palette::kRed, 2);
}

// A case tile: a rounded card with the picture of the case's main tool.
void caseTile(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  roundedRect(cr, 4, 4, w - 8, h - 8, w * 0.16);
  fillRound(cr, a.entry.color("tile", palette::kYellow), w * 0.35, h * 0.3, w * 0.9, 4);
  // Here "icon" is the name of a registered shape, not one of the symbols that button() knows.
  const ShapeFn& iconShape = ShapeRegistry::all().get(a.entry.text("icon"));
  const double iw = a.entry.number("iw"), ih = a.entry.number("ih");
  // The smaller ratio keeps the tool's shape and fits it into 78% of the tile. A 200 by 50 tool on
  // a 100 by 100 tile gets min(0.39, 1.56) = 0.39, so it is drawn 78 by 19.5 and centred.
  const double scale = std::fmin(w * 0.78 / iw, h * 0.78 / ih);
  cairo_save(cr);
  cairo_translate(cr, (w - iw * scale) / 2, (h - ih * scale) / 2);
  cairo_scale(cr, scale, scale);
  // The tool reads its options from the tile's own entry, so "color" belongs to the tool and the
  // card takes its colour from "tile".
  iconShape(ShapeArgs{cr, iw, ih, a.entry});
  cairo_restore(cr);
}

void softBar(const ShapeArgs& a) {
  roundedRect(a.cr, 2, 2, a.w - 4, a.h - 4, a.h * 0.3);
  fillSoft(a.cr, palette::kWhite.withAlpha(0.6), 2);
}

// A small coloured block with a white star: the placeholder rows nothing shows.
void block(const ShapeArgs& a) {
  roundedRect(a.cr, 2, 2, a.w - 4, a.h - 4, a.w * 0.2);
  fillSoft(a.cr, a.entry.color("color", palette::kTeal), 2);
  star(a.cr, a.w / 2, a.h / 2, a.w * 0.3, a.w * 0.13, 5);
  setColor(a.cr, palette::kWhite);
  cairo_fill(a.cr);
}

}  // namespace

// Some of these shapes read fields without giving a default: "icon" for button and casetile,
// "char" for patientfolder, photo and nametag, and "iw" and "ih" for casetile. Manifest lines for
// them should supply those fields.
void addMenuShapes(ShapeRegistry& r) {
  r.add("menuback", menuBackground);
  r.add("titlebanner", titleBanner);
  r.add("button", button);
  r.add("patientfolder", patientFolder);
  r.add("photo", photo);
  r.add("nametag", nameTag);
  r.add("casefolder", caseFolder);
  r.add("casetile", caseTile);
  r.add("softbar", softBar);
  r.add("block", block);
}

}  // namespace assetgen::art
