#include "character/CloseUpArt.h"

#include <cmath>

#include "character/Placement.h"
#include "core/Draw.h"

namespace assetgen::character {

namespace {

using draw::ellipse;
using draw::fillSoft;
using draw::setColor;

// The open palm, fingers up, drawn around the close-up's centre: the dirt spots, splinters and
// leaves the code places lie on the palm (x -40..60, y -50..95). The wrist fades out before the
// picture's bottom edge: the close-up is centred where the case puts it, so no arm can run on to
// the screen's edge, and a cut-off wrist would show wherever the hand floats (as in the finales).
void drawZoomedHand(cairo_t* cr, const CharacterLook& look, int w, int h) {
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_push_group(cr);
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
  // The palm and the thumb are one outline: a thumb cut off by the palm's edge reads as a small
  // arm beside the hand.
  auto palmAndThumb = [cr] {
    cairo_save(cr);
    cairo_translate(cr, -66, 44);
    cairo_rotate(cr, -0.7);
    draw::roundedRect(cr, -19, -62, 38, 86, 19);
    cairo_restore(cr);
    cairo_move_to(cr, -64, -44);
    cairo_curve_to(cr, -20, -60, 40, -60, 72, -40);
    cairo_curve_to(cr, 84, 20, 80, 90, 58, 118);
    cairo_line_to(cr, 50, 150);
    cairo_line_to(cr, -44, 150);
    cairo_line_to(cr, -50, 116);
    cairo_curve_to(cr, -76, 80, -80, 0, -64, -44);
    cairo_close_path(cr);
  };
  // Dark skin has a much lighter palm.
  const Color palm = look.id == "afro" ? skin.lighter(0.3) : skin.lighter(0.08);
  const Color heel = skin.mix(look.skinShade, 0.3);
  palmAndThumb();
  draw::fillGradient(cr, palm, heel, -60, 150, 6);
  palmAndThumb();
  draw::fillGradient(cr, palm, heel, -60, 150, 0);
  // Palm lines.
  const Color crease = look.skinShade.darker(0.25).withAlpha(0.7);
  cairo_move_to(cr, -48, 10);
  cairo_curve_to(cr, -10, 0, 30, 4, 62, -6);
  cairo_move_to(cr, -40, 40);
  cairo_curve_to(cr, -20, 60, -10, 90, -12, 110);
  draw::strokeLine(cr, crease, 3);
  cairo_pop_group_to_source(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 110, 0, 148);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

// The sick ear replaces the patient's left ear (the right one is its mirror): the game puts its
// picture's top-left corner at (-170, -55) of the face, swollen at scale 1, and shrinks it to 0.85
// at (8, 9) once cured. The ear is drawn in face units for the cured place, where it covers the
// normal ear, so the swollen one is a sixth larger; the canal (where the mushrooms grow, the wax
// sits and the drops go) stays at picture pixel (55, 68).
constexpr Placement kCuredEar{-162, -46, 0, 0, 0.85};

void bigEarPath(cairo_t* cr) {
  cairo_move_to(cr, -106, -26);
  cairo_curve_to(cr, -138, -46, -162, -18, -160, 12);
  cairo_curve_to(cr, -158, 40, -138, 62, -120, 57);
  cairo_curve_to(cr, -106, 53, -101, 32, -103, 14);
  cairo_curve_to(cr, -105, 0, -101, -16, -106, -26);
  cairo_close_path(cr);
}

// `red` paints only the inflamed layer that fades away as the ear heals.
void drawBigEar(cairo_t* cr, const CharacterLook& look, bool red) {
  kCuredEar.apply(cr);
  bigEarPath(cr);
  if (red) {
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(-118, 12, 2, -118, 12, 60);
    const Color r = palette::kRed;
    cairo_pattern_add_color_stop_rgba(glow, 0, r.r, r.g, r.b, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, r.r, r.g, r.b, 0.3);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
    return;
  }
  draw::fillGradient(cr, look.skin, look.skin.mix(look.skinShade, 0.4), -40, 60, 2.5);
  cairo_move_to(cr, -112, -24);
  cairo_curve_to(cr, -146, -26, -150, 18, -134, 36);
  cairo_curve_to(cr, -128, 42, -124, 44, -122, 50);
  draw::strokeLine(cr, look.skinShade.darker(0.2), 4);
  ellipse(cr, -118, 12, 12, 16);
  setColor(cr, look.skinShade.withAlpha(0.6));
  cairo_fill(cr);
  ellipse(cr, -115, 11.8, 6, 8);
  setColor(cr, look.skinShade.darker(0.45));
  cairo_fill(cr);
}

// The flap in front of the canal, drawn over a cotton stick put into the ear.
void drawEarRim(cairo_t* cr, const CharacterLook& look) {
  cairo_move_to(cr, 64, 56);
  cairo_curve_to(cr, 76, 58, 78, 74, 70, 80);
  cairo_curve_to(cr, 64, 78, 60, 70, 64, 56);
  cairo_close_path(cr);
  draw::fillGradient(cr, look.skin, look.skin.mix(look.skinShade, 0.4), 56, 80, 2);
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
      {"part_of_ear", 80, 80, [&l](cairo_t* cr, int, int) { drawEarRim(cr, l); }},
      {"mouth_lips", 340, 300, [&l](cairo_t* cr, int w, int h) { drawLips(cr, l, w, h); }},
  };
}

}  // namespace assetgen::character
