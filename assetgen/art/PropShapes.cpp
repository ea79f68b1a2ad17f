#include <cmath>
#include <functional>

#include "art/Shapes.h"
#include "core/Draw.h"
#include "core/Palette.h"

namespace assetgen::art {

namespace {

using namespace draw;

const Color kHoney = Color::rgb(0xF7B32B);
const Color kDecay = Color::rgb(0xD9B44A);

// ---- teeth ------------------------------------------------------------------------------------

// A whole tooth, crown up and two roots down; `notch` (of the height) parts the crown's top into
// two cusps.
void toothPath(cairo_t* cr, double x, double y, double w, double h, double notch = 0) {
  cairo_move_to(cr, x + w * 0.1, y + h * 0.12);
  const double cusp = y + h * (0.015 - notch / 2), middle = y + h * (0.015 + notch);
  cairo_curve_to(cr, x + w * 0.2, y + h * 0.05, x + w * 0.35, cusp, x + w * 0.5, middle);
  cairo_curve_to(cr, x + w * 0.65, cusp, x + w * 0.8, y + h * 0.05, x + w * 0.9, y + h * 0.12);
  cairo_curve_to(cr, x + w * 1.02, y + h * 0.4, x + w * 0.9, y + h * 0.7, x + w * 0.78, y + h);
  cairo_curve_to(cr, x + w * 0.66, y + h * 0.9, x + w * 0.6, y + h * 0.7, x + w * 0.5, y + h * 0.7);
  cairo_curve_to(cr, x + w * 0.4, y + h * 0.7, x + w * 0.34, y + h * 0.9, x + w * 0.22, y + h);
  cairo_curve_to(cr, x + w * 0.1, y + h * 0.7, x - w * 0.02, y + h * 0.4, x + w * 0.1,
                 y + h * 0.12);
  cairo_close_path(cr);
}

// A tooth's crown as it shows in the mouth: its top edge at the gum (where the game pivots it,
// the lower row turned over), its biting edge rounded below.
void crownPath(cairo_t* cr, double x, double y, double w, double h) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_curve_to(cr, x + w * 1.02, y + h * 0.5, x + w, y + h * 0.85, x + w * 0.8, y + h);
  cairo_curve_to(cr, x + w * 0.6, y + h * 1.04, x + w * 0.4, y + h * 1.04, x + w * 0.2, y + h);
  cairo_curve_to(cr, x, y + h * 0.85, x - w * 0.02, y + h * 0.5, x, y);
  cairo_close_path(cr);
}

// A single tooth; `overlay=stain` draws only brownish plaque over the same frame (girl's upper
// and lower rows and the boy's and afro's dirt pictures use `seed` to vary the stains).
void tooth(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const std::string overlay = a.entry.text("overlay", "");
  if (overlay.empty()) {
    crownPath(cr, 3, 3, w - 6, h - 6);
    fillGradient(cr, palette::kTooth, palette::kTooth.darker(0.08), 0, h, 2);
    shine(cr, w * 0.32, h * 0.28, w * 0.1, h * 0.12, 0.8);
    return;
  }
  const int seed = a.entry.integer("seed", 1);
  cairo_save(cr);
  crownPath(cr, 3, 3, w - 6, h - 6);
  cairo_clip(cr);
  for (int i = 0; i < 4; ++i) {
    const double angle = seed * 2.1 + i * 1.6;
    ellipse(cr, w * (0.5 + 0.25 * std::cos(angle)), h * (0.4 + 0.25 * std::sin(angle * 0.7)),
            w * (0.14 + 0.04 * (i % 2)), h * 0.1);
  }
  setColor(cr, Color::rgb(0x8A6A2A, 0.7));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The dentist case's sign: a whole tooth with its cusps and roots, so it reads as a tooth out of
// the mouth.
void molar(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  toothPath(cr, w * 0.06, h * 0.05, w * 0.88, h * 0.9, 0.09);
  fillGradient(cr, palette::kTooth, palette::kTooth.darker(0.08), 0, h, w * 0.05);
  shine(cr, w * 0.3, h * 0.22, w * 0.09, h * 0.1, 0.9);
}

// The upper teeth row seen in the open mouth.
void teethRow(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, 0);
  cairo_line_to(cr, w, h * 0.35);
  cairo_curve_to(cr, w * 0.7, h * 0.45, w * 0.3, h * 0.45, 0, h * 0.35);
  cairo_close_path(cr);
  fillSoft(cr, palette::kGum, 2);
  const int n = 8;
  for (int i = 0; i < n; ++i) {
    const double center = (i + 0.5) / n, dip = 1 - std::pow(2 * center - 1, 2) * 0.35;
    const double tw = w / n - 2;
    roundedRect(cr, i * w / n + 1, h * 0.2, tw, h * 0.75 * dip, tw * 0.35);
    fillGradient(cr, palette::kTooth, palette::kTooth.darker(0.06), 0, h, 1.5);
  }
}

// The loose bad tooth, in layers sharing one frame: `part=gumback`, `tooth`, `face` (a sad little
// face on the tooth), `gum` (front gum), `decay` (yellow rot).
void badTooth(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const std::string part = a.entry.text("part");
  // The tooth lies along +x, root at the left where the gum holds it, crown to the right: it is
  // pulled out along its x axis.
  const auto lying = [&](const std::function<void(double, double)>& draw) {
    cairo_save(cr);
    cairo_translate(cr, w, 0);
    cairo_rotate(cr, M_PI / 2);
    draw(h, w);
    cairo_restore(cr);
  };
  if (part == "gumback") {
    roundedRect(cr, 2, 2, w - 4, h - 4, w * 0.4);
    fillSoft(cr, palette::kGum.darker(0.15), 2.5);
  } else if (part == "tooth") {
    lying([&](double bw, double bh) {
      toothPath(cr, bw * 0.1, bh * 0.05, bw * 0.8, bh * 0.9);
      fillGradient(cr, palette::kTooth, palette::kTooth.darker(0.1), 0, bh, 2.5);
      shine(cr, bw * 0.3, bh * 0.2, bw * 0.08, bh * 0.08, 0.8);
    });
  } else if (part == "face") {
    for (int side : {-1, 1}) {
      ellipse(cr, w / 2 + side * w * 0.18, h * 0.3, w * 0.07, h * 0.08);
      setColor(cr, palette::kInk);
      cairo_fill(cr);
    }
    cairo_move_to(cr, w * 0.34, h * 0.6);
    cairo_curve_to(cr, w * 0.42, h * 0.75, w * 0.58, h * 0.75, w * 0.66, h * 0.6);
    strokeLine(cr, palette::kInk, 2.5);
    for (int side : {-1, 1}) {
      ellipse(cr, w / 2 + side * w * 0.32, h * 0.55, w * 0.07, h * 0.06);
      setColor(cr, palette::kPink.withAlpha(0.8));
      cairo_fill(cr);
    }
  } else if (part == "gum") {
    roundedRect(cr, 2, 2, w - 4, h - 4, w * 0.45);
    fillGradient(cr, palette::kGum, palette::kGum.darker(0.1), 0, h, 2.5);
  } else {  // decay
    lying([&](double bw, double bh) {
      toothPath(cr, bw * 0.1, bh * 0.05, bw * 0.8, bh * 0.9);
      cairo_clip(cr);
      for (int i = 0; i < 4; ++i)
        ellipse(cr, bw * (0.25 + 0.16 * i), bh * (0.15 + 0.14 * (i % 2)), bw * 0.16, bh * 0.1);
      setColor(cr, kDecay.withAlpha(0.9));
      cairo_fill(cr);
    });
  }
}

// The inside of the open mouth: dark red cavity, palate arch, uvula and tongue. Opaque where the
// mouth is (the close-ups use it as their mask).
void mouthInside(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
  fillRound(cr, palette::kMouth.darker(0.3), w / 2, h * 0.45, w * 0.5, 0);
  ellipse(cr, w / 2, h * 0.42, w * 0.2, h * 0.22);  // throat
  setColor(cr, palette::kMouth.darker(0.55));
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.45, h * 0.12);  // uvula
  cairo_curve_to(cr, w * 0.46, h * 0.32, w * 0.54, h * 0.32, w * 0.55, h * 0.12);
  cairo_close_path(cr);
  fillSoft(cr, palette::kGum, 1.5);
  ellipse(cr, w / 2, h * 0.85, w * 0.36, h * 0.24);  // tongue
  fillRound(cr, palette::kPink.darker(0.1), w * 0.45, h * 0.75, w * 0.35, 2);
  cairo_move_to(cr, w / 2, h * 0.68);
  cairo_line_to(cr, w / 2, h * 0.85);
  strokeLine(cr, palette::kPink.darker(0.3), 2);
}

// ---- creatures --------------------------------------------------------------------------------

// A germ on a stalk growing to the right from (5, h/2): `color` varies the four kinds.
void germStalk(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const Color c = a.entry.color("color", palette::kGreen);
  cairo_move_to(cr, 4, h / 2);
  cairo_curve_to(cr, w * 0.3, h * 0.3, w * 0.4, h * 0.7, w * 0.6, h / 2);
  strokeLine(cr, c.darker(0.2), 3);
  const double r = std::fmin(w, h) * 0.3;
  star(cr, w - r - 1, h / 2, r, r * 0.78, 9);
  fillSoft(cr, c, 1.5);
  for (int side : {-1, 1}) {
    ellipse(cr, w - r - 1 + side * r * 0.35, h / 2 - r * 0.15, r * 0.2, r * 0.25);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    ellipse(cr, w - r - 1 + side * r * 0.35, h / 2 - r * 0.1, r * 0.1, r * 0.12);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
  }
}

// A round germ with a face; frames wobble it.
void microbe(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double cx = a.w / 2, cy = a.h / 2, r = std::fmin(a.w, a.h) * 0.36;
  const double wobble = std::sin(a.t() * 2 * M_PI) * 0.08;
  const Color c = a.entry.color("color", palette::kRed);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1 + wobble, 1 - wobble);
  for (int i = 0; i < 8; ++i) {
    const double angle = i * M_PI / 4 + a.t();
    cairo_move_to(cr, std::cos(angle) * r * 0.9, std::sin(angle) * r * 0.9);
    cairo_line_to(cr, std::cos(angle) * r * 1.3, std::sin(angle) * r * 1.3);
  }
  strokeLine(cr, c.darker(0.25), 2.5);
  ellipse(cr, 0, 0, r, r);
  fillRound(cr, c, -r * 0.3, -r * 0.3, r * 1.3, 1.5);
  for (int side : {-1, 1}) {
    ellipse(cr, side * r * 0.35, -r * 0.15, r * 0.2, r * 0.24);
    fillSoft(cr, palette::kWhite, 1);
    ellipse(cr, side * r * 0.32, -r * 0.1, r * 0.09, r * 0.11);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
  }
  cairo_move_to(cr, -r * 0.35, r * 0.35);
  cairo_curve_to(cr, -r * 0.15, r * 0.2, r * 0.15, r * 0.5, r * 0.35, r * 0.35);
  strokeLine(cr, palette::kInk, 2);
  cairo_restore(cr);
}

// The bee's body seen face on, so it never flies backwards whichever way it crosses: a striped
// round body with a smiling face, antennae above and a small sting below; its wings are
// pictures of their own at either side.
void bee(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h, cx = w / 2, cy = h * 0.52, rx = w * 0.3, ry = h * 0.4;
  cairo_move_to(cr, cx - w * 0.05, cy + ry * 0.9);  // the sting
  cairo_line_to(cr, cx, h - 2);
  cairo_line_to(cr, cx + w * 0.05, cy + ry * 0.9);
  fillSoft(cr, palette::kInk, 1);
  for (int side : {-1, 1}) {  // antennae with round tips
    cairo_move_to(cr, cx + side * rx * 0.3, cy - ry * 0.85);
    cairo_curve_to(cr, cx + side * rx * 0.35, cy - ry * 1.1, cx + side * rx * 0.6, h * 0.08,
                   cx + side * rx * 0.75, h * 0.08);
    strokeLine(cr, palette::kInk, 2);
    ellipse(cr, cx + side * rx * 0.75, h * 0.08, 3, 3);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
  }
  cairo_save(cr);
  ellipse(cr, cx, cy, rx, ry);
  cairo_clip_preserve(cr);
  fillRound(cr, palette::kYellow, cx - rx * 0.3, cy - ry * 0.4, ry * 1.3, 0);
  for (int i = 0; i < 2; ++i) cairo_rectangle(cr, 0, cy + ry * (0.28 + i * 0.36), w, ry * 0.18);
  setColor(cr, palette::kInk);
  cairo_fill(cr);
  cairo_restore(cr);
  ellipse(cr, cx, cy, rx, ry);
  strokeLine(cr, palette::kYellow.darker(0.4), 2);
  for (int side : {-1, 1}) {
    ellipse(cr, cx + side * rx * 0.38, cy - ry * 0.3, rx * 0.2, ry * 0.22);
    fillSoft(cr, palette::kWhite, 1);
    ellipse(cr, cx + side * rx * 0.34, cy - ry * 0.27, rx * 0.1, ry * 0.12);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    ellipse(cr, cx + side * rx * 0.62, cy + ry * 0.02, rx * 0.14, ry * 0.08);
    setColor(cr, palette::kRed.withAlpha(0.35));
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx - rx * 0.25, cy + ry * 0.02);
  cairo_curve_to(cr, cx - rx * 0.1, cy + ry * 0.16, cx + rx * 0.1, cy + ry * 0.16, cx + rx * 0.25,
                 cy + ry * 0.02);
  strokeLine(cr, palette::kInk, 2);
}

void beeWing(const ShapeArgs& a) {
  ellipse(a.cr, a.w / 2, a.h / 2, a.w / 2 - 2, a.h / 2 - 2);
  setColor(a.cr, Color::rgb(0xDDF3FF, 0.75));
  cairo_fill_preserve(a.cr);
  strokeLine(a.cr, palette::kBlue.darker(0.2), 1.5);
}

// A leaf with its vein; `color` and `tilt` vary the six leaves.
void leaf(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const Color c = a.entry.color("color", palette::kGreen);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, a.entry.number("tilt", 0));
  const double l = w * 0.46, b = h * 0.38;
  cairo_move_to(cr, -l, 0);
  cairo_curve_to(cr, -l * 0.4, -b * 1.3, l * 0.6, -b, l, 0);
  cairo_curve_to(cr, l * 0.6, b, -l * 0.4, b * 1.3, -l, 0);
  cairo_close_path(cr);
  fillGradient(cr, c.lighter(0.2), c.darker(0.05), -b, b, 2);
  cairo_move_to(cr, -l * 1.0, 0);
  cairo_line_to(cr, l * 0.8, 0);
  for (int i = 0; i < 3; ++i) {
    const double x = -l * 0.4 + i * l * 0.4;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + l * 0.25, -b * 0.5);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + l * 0.25, b * 0.5);
  }
  strokeLine(cr, c.darker(0.3), 1.5);
  cairo_restore(cr);
}

// A wooden splinter pointing along +x, its root at the left edge's middle.
// A small dark barb from its root at the left edge (where the game pivots it) with a tiny bulb at
// its outer end: the bee's sting in a bump, and a wood sliver in the zoomed hand. The rest of the
// picture stays clear, so the barb is short at any scale the game gives it.
void splinter(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double h = a.h, length = std::fmin(a.w, 28.0);
  const Color dark = Color::rgb(0x3A2A1E);
  cairo_move_to(cr, 0, h * 0.42);
  cairo_line_to(cr, length * 0.8, h * 0.3);
  cairo_line_to(cr, length * 0.8, h * 0.7);
  cairo_line_to(cr, 0, h * 0.58);
  cairo_close_path(cr);
  fillSoft(cr, dark, 1);
  for (int i = 1; i <= 2; ++i) {  // barbs
    cairo_move_to(cr, length * 0.25 * i, h * 0.4);
    cairo_line_to(cr, length * 0.25 * i - 3, h * 0.2);
  }
  strokeLine(cr, dark, 1.2);
  ellipse(cr, length * 0.85, h / 2, length * 0.15, h * 0.3);
  fillSoft(cr, dark.lighter(0.25), 1);
}

// A small wound under a splinter.
void wound(const ShapeArgs& a) {
  ellipse(a.cr, a.w / 2, a.h / 2, a.w / 2 - 1, a.h / 2 - 1);
  fillRound(a.cr, a.entry.color("color", palette::kBlood), a.w / 2, a.h / 2, a.w / 2, 1);
}

// A bite swelling (`part=bump`, pink and round) or the skin over the sting root (`part=over`).
void bump(const ShapeArgs& a) {
  const double r = (std::fmin(a.w, a.h) / 2 - 2) * 0.7;
  if (a.entry.text("part") == "bump") {
    cairo_pattern_t* swelling =
        cairo_pattern_create_radial(a.w / 2, a.h / 2, 0, a.w / 2, a.h / 2, r);
    const Color red = Color::rgb(0xE84A4A);
    cairo_pattern_add_color_stop_rgba(swelling, 0, red.r, red.g, red.b, 0.95);
    cairo_pattern_add_color_stop_rgba(swelling, 0.6, red.r, red.g, red.b, 0.6);
    cairo_pattern_add_color_stop_rgba(swelling, 1, red.r, red.g, red.b, 0);
    cairo_set_source(a.cr, swelling);
    cairo_pattern_destroy(swelling);
    ellipse(a.cr, a.w / 2, a.h / 2, r, r * 0.9);
    cairo_fill(a.cr);
  } else {
    ellipse(a.cr, a.w / 2, a.h / 2, r * 0.35, r * 0.3);
    fillRound(a.cr, Color::rgb(0xF08080, 0.8), a.w * 0.48, a.h * 0.48, r * 0.35, 0);
    ellipse(a.cr, a.w / 2, a.h / 2, r * 0.12, r * 0.12);
    setColor(a.cr, palette::kBlood);
    cairo_fill(a.cr);
  }
}

// ---- mushroom, bandage, honey -----------------------------------------------------------------

// The ear mushroom in three parts: `part=stem`, `cap` (red with white dots), `foot`.
void mushroom(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  const std::string part = a.entry.text("part");
  if (part == "cap") {
    cairo_move_to(cr, 3, h * 0.85);
    cairo_curve_to(cr, 0, h * 0.05, w, h * 0.05, w - 3, h * 0.85);
    cairo_curve_to(cr, w * 0.7, h * 0.95, w * 0.3, h * 0.95, 3, h * 0.85);
    cairo_close_path(cr);
    fillRound(cr, palette::kRed, w * 0.4, h * 0.3, w * 0.6, 2.5);
    for (int i = 0; i < 5; ++i) {
      ellipse(cr, w * (0.18 + 0.16 * i), h * (0.45 - 0.15 * (i % 2)), w * 0.06, h * 0.08);
    }
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
  } else if (part == "foot") {
    ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    fillSoft(cr, palette::kCream.darker(0.1), 2);
  } else {
    // A slim stem standing on the bottom centre (the pivot); its top ends under the cap, so the
    // upper part of the picture stays empty.
    const double top = h * 0.4;
    cairo_move_to(cr, w * 0.36, top);
    cairo_line_to(cr, w * 0.64, top);
    cairo_curve_to(cr, w * 0.66, h * 0.7, w * 0.74, h * 0.85, w * 0.72, h - 2);
    cairo_line_to(cr, w * 0.28, h - 2);
    cairo_curve_to(cr, w * 0.26, h * 0.85, w * 0.34, h * 0.7, w * 0.36, top);
    cairo_close_path(cr);
    fillGradient(cr, palette::kCream, palette::kCream.darker(0.12), top, h, 2.5);
    roundedRect(cr, w * 0.3, h * 0.52, w * 0.4, h * 0.07, h * 0.035);  // ring
    fillSoft(cr, palette::kWhite, 1.5);
  }
}

// A small plaster over the sick ear's canal; `used=1` shows the inner side with a spot. The ear
// places the picture mirrored with its centre 18 pixels outside and 12 below the canal, so the
// patch sits off-centre, at pixel (40, 24).
void bandage(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  cairo_translate(cr, 40, 24);
  cairo_rotate(cr, -0.35);
  roundedRect(cr, -24, -15, 48, 30, 10);
  fillSoft(cr, Color::rgb(0xF7F4EA), 2.5);
  roundedRect(cr, -9, -11, 18, 22, 5);
  fillSoft(cr, palette::kWhite, 1.5);
  if (a.entry.integer("used", 0) == 1) {
    ellipse(cr, 0, 0, 6, 7);
    setColor(cr, kDecay.withAlpha(0.6));
    cairo_fill(cr);
  }
}

// A jagged lightning bolt pointing down.
void bolt(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  cairo_move_to(cr, w * 0.55, 2);
  cairo_line_to(cr, w * 0.1, h * 0.55);
  cairo_line_to(cr, w * 0.45, h * 0.52);
  cairo_line_to(cr, w * 0.3, h - 2);
  cairo_line_to(cr, w * 0.92, h * 0.38);
  cairo_line_to(cr, w * 0.55, h * 0.42);
  cairo_line_to(cr, w * 0.8, 2);
  cairo_close_path(cr);
  fillGradient(cr, palette::kYellow.lighter(0.4), palette::kOrange, 0, h, 2.5);
}

// Honey smeared above the lip like a moustache, dripping.
void honeyMoustache(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  cairo_move_to(cr, 3, h * 0.4);
  cairo_curve_to(cr, w * 0.2, h * 0.05, w * 0.45, h * 0.15, w / 2, h * 0.3);
  cairo_curve_to(cr, w * 0.55, h * 0.15, w * 0.8, h * 0.05, w - 3, h * 0.4);
  cairo_curve_to(cr, w * 0.8, h * 0.6, w * 0.7, h * 0.55, w * 0.65, h * 0.6);
  cairo_curve_to(cr, w * 0.63, h * 0.95, w * 0.57, h * 0.95, w * 0.56, h * 0.6);
  cairo_curve_to(cr, w * 0.4, h * 0.55, w * 0.3, h * 0.6, w * 0.28, h * 0.62);
  cairo_curve_to(cr, w * 0.26, h * 0.85, w * 0.2, h * 0.85, w * 0.19, h * 0.6);
  cairo_curve_to(cr, w * 0.1, h * 0.6, w * 0.05, h * 0.55, 3, h * 0.4);
  cairo_close_path(cr);
  fillGradient(cr, kHoney.lighter(0.3), kHoney, 0, h, 1.5);
  shine(cr, w * 0.3, h * 0.3, w * 0.08, h * 0.06, 0.6);
}

void honeyPot(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  ellipse(cr, w / 2, h * 0.6, w * 0.44, h * 0.36);
  fillRound(cr, Color::rgb(0xC98E52), w * 0.4, h * 0.5, w * 0.5, 2.5);
  roundedRect(cr, w * 0.18, h * 0.14, w * 0.64, h * 0.16, 8);
  fillSoft(cr, Color::rgb(0xC98E52).darker(0.1), 2.5);
  cairo_move_to(cr, w * 0.2, h * 0.26);  // honey dripping over the rim
  cairo_curve_to(cr, w * 0.25, h * 0.45, w * 0.32, h * 0.45, w * 0.34, h * 0.3);
  cairo_curve_to(cr, w * 0.5, h * 0.5, w * 0.58, h * 0.5, w * 0.6, h * 0.3);
  cairo_curve_to(cr, w * 0.7, h * 0.4, w * 0.76, h * 0.4, w * 0.8, h * 0.26);
  cairo_close_path(cr);
  fillSoft(cr, kHoney, 1.5);
  roundedRect(cr, w * 0.3, h * 0.55, w * 0.4, h * 0.22, 6);
  fillSoft(cr, palette::kCream, 2);
  cairo_save(cr);  // a little bee on the label
  cairo_translate(cr, w / 2, h * 0.66);
  ellipse(cr, 0, 0, w * 0.08, h * 0.06);
  fillSoft(cr, palette::kYellow, 1.5);
  cairo_rectangle(cr, -w * 0.01, -h * 0.06, w * 0.02, h * 0.12);
  setColor(cr, palette::kInk);
  cairo_fill(cr);
  cairo_restore(cr);
}

void stick(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  cairo_move_to(cr, a.w * 0.5, 3);
  cairo_curve_to(cr, a.w * 0.3, a.h * 0.4, a.w * 0.7, a.h * 0.6, a.w * 0.5, a.h - 3);
  strokeTube(cr, Color::rgb(0x9C6B43), a.w * 0.3, a.w * 0.1);
}

// A triangular kerchief with dots.
void kerchief(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  cairo_move_to(cr, 3, 3);
  cairo_line_to(cr, w - 3, 3);
  cairo_line_to(cr, w / 2, h - 3);
  cairo_close_path(cr);
  fillGradient(cr, palette::kRed, palette::kRed.darker(0.1), 0, h, 2.5);
  for (int i = 0; i < 6; ++i) ellipse(cr, w * (0.2 + 0.12 * i), h * (0.15 + 0.2 * (i % 2)), 4, 4);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
}

// A bike helmet seen from the front: vented shell, peak and chin straps. The game hangs the
// picture at 0.95 with its top 280 above the face's centre and its pivot 5 left of its middle, and
// the screen's top edge crosses the face at y -163: drawn in face units, the whole shell sits on
// the head below that edge, with its rim over the forehead.
void helmet(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  cairo_translate(cr, a.w / 2 - 5, 280 / 0.95);
  cairo_scale(cr, 1 / 0.95, 1 / 0.95);
  // The straps run down the sides of the head to buckles above the ears.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * 138, -66);
    cairo_line_to(cr, side * 132, -46);
    strokeLine(cr, palette::kInk.lighter(0.2), 8);
    roundedRect(cr, side * 132 - 8, -50, 16, 14, 3);
    fillSoft(cr, palette::kGrey, 1.5);
  }
  cairo_move_to(cr, -150, -58);
  cairo_curve_to(cr, -156, -128, -80, -158, 0, -158);
  cairo_curve_to(cr, 80, -158, 156, -128, 150, -58);
  cairo_curve_to(cr, 90, -80, -90, -80, -150, -58);
  cairo_close_path(cr);
  fillGradient(cr, palette::kBlue.lighter(0.25), palette::kBlue.darker(0.05), -158, -58, 3);
  for (int i = 0; i < 4; ++i) {
    roundedRect(cr, -70 + 42 * i - 11, -142 + 4 * std::abs(1.5 - i), 22, 38, 11);
    setColor(cr, palette::kNavy);
    cairo_fill(cr);
  }
  cairo_move_to(cr, -70, -74);  // peak
  cairo_curve_to(cr, -30, -84, 30, -84, 70, -74);
  cairo_curve_to(cr, 30, -60, -30, -60, -70, -74);
  cairo_close_path(cr);
  fillSoft(cr, palette::kNavy, 2.5);
  cairo_move_to(cr, -124, -88);
  cairo_curve_to(cr, -80, -150, 80, -150, 124, -88);
  strokeLine(cr, palette::kWhite.withAlpha(0.8), 6);
  shine(cr, -60, -140, 40, 8, 0.45);
}

// Tears streaming down from the top edge; frames slide the drops down in a loop.
void tearsStream(const ShapeArgs& a) {
  cairo_t* cr = a.cr;
  const double w = a.w, h = a.h;
  cairo_move_to(cr, w * 0.45, 0);
  cairo_curve_to(cr, w * 0.35, h * 0.4, w * 0.55, h * 0.6, w * 0.45, h * 0.85);
  strokeLine(cr, palette::kBlue.lighter(0.5).withAlpha(0.7), w * 0.14);
  for (int i = 0; i < 2; ++i) {
    const double phase = std::fmod(a.t() + i * 0.5, 1.0);
    const double y = h * (0.1 + 0.75 * phase), r = w * 0.12;
    ellipse(cr, w * 0.45, y, r, r * 1.3);
    fillSoft(cr, palette::kBlue.lighter(0.3), 1.5);
  }
}

// A soft blob of ear wax.
// The wax lies in the lower right corner, where the ear's canal is when the picture is placed
// on the ear.
void earWax(const ShapeArgs& a) {
  ellipse(a.cr, a.w * 0.68, a.h * 0.74, a.w * 0.24, a.h * 0.2);
  ellipse(a.cr, a.w * 0.78, a.h * 0.66, a.w * 0.15, a.h * 0.15);
  fillRound(a.cr, kDecay, a.w * 0.66, a.h * 0.66, a.w * 0.3, 1.5);
}

}  // namespace

void addPropShapes(ShapeRegistry& r) {
  r.add("tooth", tooth);
  r.add("molar", molar);
  r.add("teethrow", teethRow);
  r.add("badtooth", badTooth);
  r.add("mouthinside", mouthInside);
  r.add("germstalk", germStalk);
  r.add("microbe", microbe);
  r.add("bee", bee);
  r.add("beewing", beeWing);
  r.add("leaf", leaf);
  r.add("splinter", splinter);
  r.add("wound", wound);
  r.add("bump", bump);
  r.add("mushroom", mushroom);
  r.add("bandage", bandage);
  r.add("bolt", bolt);
  r.add("honeymoustache", honeyMoustache);
  r.add("honeypot", honeyPot);
  r.add("stick", stick);
  r.add("kerchief", kerchief);
  r.add("helmet", helmet);
  r.add("tears", tearsStream);
  r.add("earwax", earWax);
}

}  // namespace assetgen::art
