#include "character/CloseUpArt.h"

#include <cmath>

#include "core/Draw.h"

namespace assetgen::character {

namespace {

using draw::ellipse;
using draw::fillSoft;
using draw::setColor;

// The open palm, fingers up, drawn around the close-up's centre: the dirt spots, splinters and
// leaves the code places lie on the palm (x -40..60, y -50..95).
void drawZoomedHand(cairo_t* cr, const CharacterLook& look, int w, int h) {
  cairo_translate(cr, w / 2.0, h / 2.0);
  const Color skin = look.skin;
  auto finger = [&](double x, double top, double width, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, -40);
    cairo_rotate(cr, angle);
    draw::roundedRect(cr, -width / 2, top, width, -top + 30, width / 2);
    fillSoft(cr, skin, 3);
    cairo_restore(cr);
  };
  finger(-42, -88, 30, -0.18);
  finger(-12, -108, 32, -0.05);
  finger(20, -104, 32, 0.06);
  finger(50, -84, 28, 0.2);
  cairo_save(cr);
  cairo_translate(cr, -70, 40);
  cairo_rotate(cr, -0.7);
  draw::roundedRect(cr, -17, -70, 34, 90, 17);
  fillSoft(cr, skin, 3);
  cairo_restore(cr);
  cairo_move_to(cr, -64, -44);
  cairo_curve_to(cr, -20, -60, 40, -60, 72, -40);
  cairo_curve_to(cr, 84, 20, 80, 90, 58, 118);
  cairo_line_to(cr, 50, 150);
  cairo_line_to(cr, -44, 150);
  cairo_line_to(cr, -50, 116);
  cairo_curve_to(cr, -76, 80, -80, 0, -64, -44);
  cairo_close_path(cr);
  // Dark skin has a much lighter palm.
  const Color palm = look.id == "afro" ? skin.lighter(0.3) : skin.lighter(0.08);
  draw::fillGradient(cr, palm, skin.mix(look.skinShade, 0.3), -60, 150, 3);
  // Palm lines.
  const Color crease = look.skinShade.darker(0.25).withAlpha(0.7);
  cairo_move_to(cr, -48, 10);
  cairo_curve_to(cr, -10, 0, 30, 4, 62, -6);
  cairo_move_to(cr, -40, 40);
  cairo_curve_to(cr, -20, 60, -10, 90, -12, 110);
  draw::strokeLine(cr, crease, 3);
}

// The big ear of the ear close-up: outer rim, inner fold and the canal; `red` paints only the
// inflamed layer that fades away as the ear heals.
void drawBigEar(cairo_t* cr, const CharacterLook& look, bool red) {
  auto outer = [&] {
    cairo_move_to(cr, 40, 14);
    cairo_curve_to(cr, 120, -6, 150, 80, 130, 130);
    cairo_curve_to(cr, 116, 170, 90, 176, 84, 206);
    cairo_curve_to(cr, 78, 220, 46, 218, 40, 196);
    cairo_curve_to(cr, 20, 150, 12, 40, 40, 14);
    cairo_close_path(cr);
  };
  outer();
  if (red) {
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(70, 100, 5, 70, 100, 110);
    const Color r = palette::kRed;
    cairo_pattern_add_color_stop_rgba(glow, 0, r.r, r.g, r.b, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, r.r, r.g, r.b, 0.25);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
    return;
  }
  draw::fillGradient(cr, look.skin, look.skin.mix(look.skinShade, 0.4), 0, 220, 3);
  cairo_move_to(cr, 52, 40);
  cairo_curve_to(cr, 110, 24, 126, 90, 110, 124);
  cairo_curve_to(cr, 100, 144, 84, 150, 78, 170);
  draw::strokeLine(cr, look.skinShade.darker(0.2), 7);
  ellipse(cr, 66, 108, 16, 20);
  setColor(cr, look.skinShade.darker(0.45));
  cairo_fill(cr);
}

// The front rim of the ear canal, drawn over the cotton stick.
void drawEarRim(cairo_t* cr, const CharacterLook& look, int w, int h) {
  cairo_move_to(cr, w * 0.15, h * 0.2);
  cairo_curve_to(cr, w * 0.05, h * 0.6, w * 0.35, h * 0.95, w * 0.8, h * 0.85);
  cairo_curve_to(cr, w * 0.5, h * 0.75, w * 0.3, h * 0.55, w * 0.35, h * 0.2);
  cairo_close_path(cr);
  draw::fillGradient(cr, look.skin, look.skin.mix(look.skinShade, 0.4), 0, h, 2.5);
}

// Lips around the open mouth; the mouth's inside shows through the hole.
void drawLips(cairo_t* cr, const CharacterLook& look, int w, int h) {
  const double cx = w / 2.0;
  const double cy = h / 2.0;
  const Color lip = look.id == "afro" ? look.skinShade.mix(palette::kMouth, 0.35)
                                      : palette::kPink.mix(palette::kRed, 0.35);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  ellipse(cr, cx, cy, w / 2.0 - 6, h / 2.0 - 6);
  ellipse(cr, cx, cy + 4, w / 2.0 - 40, h / 2.0 - 38);
  draw::fillGradient(cr, lip.lighter(0.15), lip, 0, h, 4);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  draw::shine(cr, cx - w * 0.18, cy - h * 0.36, w * 0.12, 6, 0.5);
  draw::shine(cr, cx + w * 0.1, cy + h * 0.38, w * 0.14, 7, 0.45);
}

}  // namespace

std::vector<Picture> closeUpPictures(const CharacterLook& look) {
  const auto& l = look;
  return {
      {"hand_zoom", 300, 300, [&l](cairo_t* cr, int w, int h) { drawZoomedHand(cr, l, w, h); }},
      {"big_ears", 150, 220, [&l](cairo_t* cr, int, int) { drawBigEar(cr, l, false); }},
      {"big_ears_red", 150, 220, [&l](cairo_t* cr, int, int) { drawBigEar(cr, l, true); }},
      {"part_of_ear", 80, 80, [&l](cairo_t* cr, int w, int h) { drawEarRim(cr, l, w, h); }},
      {"mouth_lips", 420, 320, [&l](cairo_t* cr, int w, int h) { drawLips(cr, l, w, h); }},
  };
}

}  // namespace assetgen::character
