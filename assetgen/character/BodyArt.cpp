#include "character/BodyArt.h"

#include <cmath>

#include "character/FaceLayout.h"
#include "core/Draw.h"

// Torsos are drawn in body units: the picture's top centre is the body origin, at two thirds.
namespace assetgen::character {

namespace {

using draw::ellipse;
using draw::fillSoft;
using draw::setColor;

constexpr Placement kTorso{0, 0, 240, 0, 2.0 / 3};
// The arm picture hangs from the shoulder: pixel (45, 54) sits at (59, 97) of the body.
constexpr Placement kArm{59, 97, 45, 54, 2.0 / 3};

// The torso pictures reach 547 units down, past the bottom of the room at any window shape, so
// the body never ends in an edge: under the clothes the legs go on out of sight.
constexpr int kTorsoHeight = 820;

// The bee-sting case shows its torsos at their own size, not at two thirds.
constexpr Placement kHoneyTorso{0, 0, 240, 0, 1};
constexpr int kHoneyTorsoHeight = 560;

// Where the clothes end; below, the trousers or legs.
double hemOf(const CharacterLook& look) {
  return look.id == "girl" ? 400 : look.id == "boy" ? 370 : 340;
}

void shirtPath(cairo_t* cr, double sleeve, double hem) {
  cairo_move_to(cr, -26, 38);
  cairo_curve_to(cr, -50, 44, -70, 50, -84, 62);
  cairo_curve_to(cr, -98, 76, -106, 100, -104 - sleeve * 0.1, 120 + sleeve);
  cairo_line_to(cr, -80, 130 + sleeve);
  cairo_curve_to(cr, -80, 200, -84, 300, -86, hem);
  cairo_curve_to(cr, -30, hem + 8, 30, hem + 8, 86, hem);
  cairo_curve_to(cr, 84, 300, 80, 200, 80, 130 + sleeve);
  cairo_line_to(cr, 104 + sleeve * 0.1, 120 + sleeve);
  cairo_curve_to(cr, 106, 100, 98, 76, 84, 62);
  cairo_curve_to(cr, 70, 50, 50, 44, 26, 38);
  cairo_curve_to(cr, 14, 56, -14, 56, -26, 38);
  cairo_close_path(cr);
}

void drawNeck(cairo_t* cr, const CharacterLook& look) {
  draw::roundedRect(cr, -24, -20, 48, 76, 16);
  fillSoft(cr, look.skin.mix(look.skinShade, 0.4), 2.5);
  ellipse(cr, 0, 20, 22, 10);
  setColor(cr, look.skinShade.withAlpha(0.5));
  cairo_fill(cr);
}

// Below the clothes: the girl's legs, the boy's trousers, the afro character's shorts and legs,
// running on past the picture's bottom.
void drawLegs(cairo_t* cr, const CharacterLook& look) {
  const double hem = hemOf(look);
  const double bottom = kTorsoHeight / 1.5 + 20;
  for (double side : {-1.0, 1.0}) {
    if (look.id == "boy") {
      draw::roundedRect(cr, side > 0 ? 2 : -66, hem - 30, 64, bottom - hem + 30, 14);
      fillSoft(cr, Color::rgb(0x3B4A6B), 3);
      continue;
    }
    draw::roundedRect(cr, side * 27 - 19, hem - 30, 38, bottom - hem + 30, 16);
    fillSoft(cr, look.skin, 3);
  }
  if (look.id == "afro") {
    cairo_move_to(cr, -70, hem - 20);
    cairo_line_to(cr, 70, hem - 20);
    cairo_line_to(cr, 66, hem + 22);
    cairo_line_to(cr, 4, hem + 22);
    cairo_line_to(cr, 0, hem + 8);
    cairo_line_to(cr, -4, hem + 22);
    cairo_line_to(cr, -66, hem + 22);
    cairo_close_path(cr);
    fillSoft(cr, look.trim.darker(0.1), 3);
  }
}

// Clothes details per character: the girl's dress with a white collar, the boy's striped shirt,
// the afro character's top with a pocket.
void drawClothes(cairo_t* cr, const CharacterLook& look, double sleeve) {
  const double hem = hemOf(look);
  drawLegs(cr, look);
  shirtPath(cr, sleeve, hem);
  draw::fillGradient(cr, look.shirt.lighter(0.1), look.shirt.darker(0.05), 40, hem, 3.5);
  cairo_save(cr);
  shirtPath(cr, sleeve, hem);
  cairo_clip(cr);
  if (look.id == "girl") {
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, side * 4, 50);
      cairo_curve_to(cr, side * 20, 48, side * 44, 44, side * 50, 52);
      cairo_curve_to(cr, side * 48, 76, side * 22, 80, side * 4, 66);
      cairo_close_path(cr);
      fillSoft(cr, look.trim, 2.5);
    }
    for (int i = 0; i < 3; ++i) {
      ellipse(cr, 0, 110 + i * 36, 6, 6);
      fillSoft(cr, look.trim, 2);
    }
    for (int i = 0; i < 14; ++i) {
      ellipse(cr, -70 + (i % 5) * 35 + (i / 5 % 2) * 17, 140 + (i / 5) * 70, 5, 5);
      setColor(cr, look.trim.withAlpha(0.6));
      cairo_fill(cr);
    }
  } else if (look.id == "boy") {
    cairo_rectangle(cr, -120, 170, 240, 34);
    setColor(cr, look.trim);
    cairo_fill(cr);
    cairo_rectangle(cr, -120, 236, 240, 16);
    cairo_fill(cr);
    ellipse(cr, 0, 40, 30, 20);
    setColor(cr, look.shirt.darker(0.25));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  } else {
    draw::roundedRect(cr, 24, 150, 40, 40, 8);
    fillSoft(cr, look.trim, 2.5);
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, side * 104, 118 + sleeve);
      cairo_line_to(cr, side * 80, 128 + sleeve);
      draw::strokeLine(cr, look.trim, 8);
    }
  }
  cairo_restore(cr);
}

void dressTorso(cairo_t* cr, const CharacterLook& look, double sleeve) {
  drawNeck(cr, look);
  drawClothes(cr, look, sleeve);
}

void drawTorso(cairo_t* cr, const CharacterLook& look, double sleeve) {
  kTorso.apply(cr);
  dressTorso(cr, look, sleeve);
}

// Turns the context so that the segment from (x0, y0) to (x1, y1) runs from the origin along +y;
// returns its length.
double alongSegment(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_translate(cr, x0, y0);
  cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0) - M_PI / 2);
  return std::hypot(x1 - x0, y1 - y0);
}

void limb(cairo_t* cr, const CharacterLook& look, double x0, double y0, double x1, double y1,
          double width) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  draw::strokeTube(cr, look.skin, width, 2.5);
}

// A forearm of the given width from the elbow (x0, y0) to the wrist (x1, y1), then the hand, its
// thumb on the side to the left of the arm's way.
void forearm(cairo_t* cr, const CharacterLook& look, double x0, double y0, double x1, double y1,
             double width) {
  cairo_save(cr);
  const double wrist = alongSegment(cr, x0, y0, x1, y1);
  limb(cr, look, 0, 0, 0, wrist, width);
  const double k = width / 40;
  ellipse(cr, 0, wrist + 34 * k, 24 * k, 27 * k);
  fillSoft(cr, look.skin, 2.5);
  cairo_move_to(cr, 10 * k, wrist + 22 * k);  // the thumb along the palm
  cairo_curve_to(cr, 17 * k, wrist + 28 * k, 16 * k, wrist + 38 * k, 9 * k, wrist + 42 * k);
  draw::strokeLine(cr, look.skinShade.darker(0.3), 2);
  cairo_restore(cr);
}

// The bee-sting case's pose. The left arm is bent across the tummy with its elbow out, so the
// stings the game puts at (-161.5, 122.5) and (-112.5, 150.6) sit on the elbow and on the forearm.
// The right hand is raised where the game puts the hand close-up (it covers 59..187 across and
// 2..240 down): the close-up hides it, and once the close-up fades away the hand waves.
constexpr double kLeftShoulder[] = {-86, 96}, kLeftElbow[] = {-158, 120}, kLeftWrist[] = {-62, 178};
constexpr double kRightShoulder[] = {86, 98}, kRightElbow[] = {138, 176},
                 kRightWrist[] = {145, 116};
constexpr double kHoneyArm = 34;

void drawHoneyTorso(cairo_t* cr, const CharacterLook& look) {
  kHoneyTorso.apply(cr);
  limb(cr, look, kLeftShoulder[0], kLeftShoulder[1], kLeftElbow[0], kLeftElbow[1], kHoneyArm);
  limb(cr, look, kRightShoulder[0], kRightShoulder[1], kRightElbow[0], kRightElbow[1], kHoneyArm);
  dressTorso(cr, look, -30);
  forearm(cr, look, kLeftElbow[0], kLeftElbow[1], kLeftWrist[0], kLeftWrist[1], kHoneyArm);
  forearm(cr, look, kRightElbow[0], kRightElbow[1], kRightWrist[0], kRightWrist[1], kHoneyArm);
}

// The afro character's hood, folded down behind the neck. It stays inside the shoulders, so
// that below them the top keeps its one outline.
void drawTorsoBack(cairo_t* cr, const CharacterLook& look) {
  kTorso.apply(cr);
  cairo_move_to(cr, -46, 46);
  cairo_curve_to(cr, -60, 8, -30, -8, 0, -8);
  cairo_curve_to(cr, 30, -8, 60, 8, 46, 46);
  cairo_close_path(cr);
  fillSoft(cr, look.shirt.darker(0.15), 3);
}

// The healed torso of the bee-sting case wears a round sticker on the chest.
void drawHealedTorso(cairo_t* cr, const CharacterLook& look) {
  drawHoneyTorso(cr, look);
  ellipse(cr, -44, 120, 18, 18);
  fillSoft(cr, palette::kYellow, 3);
  draw::star(cr, -44, 120, 12, 5, 5);
  fillSoft(cr, palette::kOrange, 1.5);
}

// The sore throat glows on the neck only: the picture's top-left corner is at (-29.5, 24.56) of
// the body, so the neck's middle is at pixel x 29.5 and the collar starts some 18 pixels down.
void drawSoreThroat(cairo_t* cr, int, int) {
  constexpr double cx = 29.5, cy = 9, rx = 17, ry = 9;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  const Color red = palette::kRed;
  cairo_pattern_add_color_stop_rgba(glow, 0, red.r, red.g, red.b, 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 0.6, red.r, red.g, red.b, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1, red.r, red.g, red.b, 0);
  cairo_set_source(cr, glow);
  cairo_pattern_destroy(glow);
  ellipse(cr, 0, 0, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The splinters case's forearm, raised from the elbow of its upper arm ("handhalf"): the game
// puts that elbow at this picture's pixel (223, 94) for the girl and the third child, (213, 112)
// for the boy, and the case's dirt, leaf and plaster near the wrist at (76, 52). The forearm is as
// wide as the upper arm, so their round ends make one elbow.
void drawForearmPiece(cairo_t* cr, const CharacterLook& look) {
  const bool boy = look.id == "boy";
  forearm(cr, look, boy ? 212.7 : 222.9, boy ? 112.4 : 93.7, 76, 52, 40);
}

// The X-ray case's upper arm from the shoulder (its pivot, pixel (47, 33)) to the elbow, where the
// game puts the forearm's pivot: pixel (54, 197) for the girl, (40, 213) for the boy.
void drawUpperArm(cairo_t* cr, const CharacterLook& look) {
  const double elbowX = look.id == "boy" ? 40 : 54;
  const double elbowY = look.id == "boy" ? 213 : 197;
  limb(cr, look, 47, 33, elbowX, elbowY, 40);
}

}  // namespace

void drawArm(cairo_t* cr, const CharacterLook& look) {
  kArm.apply(cr);
  cairo_move_to(cr, 59, 97);
  cairo_curve_to(cr, 72, 130, 86, 150, 92, 200);
  draw::strokeLine(cr, look.skin.darker(0.3), 30);
  cairo_move_to(cr, 59, 97);
  cairo_curve_to(cr, 72, 130, 86, 150, 92, 200);
  draw::strokeLine(cr, look.skin, 25);
  ellipse(cr, 95, 212, 16, 18);
  fillSoft(cr, look.skin, 2.5);
  cairo_move_to(cr, 86, 206);
  cairo_curve_to(cr, 80, 210, 80, 218, 86, 220);
  draw::strokeLine(cr, look.skinShade.darker(0.3), 2);
}

std::vector<Picture> bodyPictures(const CharacterLook& look) {
  const auto& l = look;
  return {
      {"body_dress2", 480, kTorsoHeight, [&l](cairo_t* cr, int, int) { drawTorso(cr, l, 0); }},
      {"body_dress2_back", 480, kTorsoHeight,
       [&l](cairo_t* cr, int, int) { drawTorsoBack(cr, l); }},
      {"body_onhand_dressed", 480, kHoneyTorsoHeight,
       [&l](cairo_t* cr, int, int) { drawHoneyTorso(cr, l); }},
      {"body_dressed", 480, kHoneyTorsoHeight,
       [&l](cairo_t* cr, int, int) { drawHealedTorso(cr, l); }},
      {"hand", 130, 250, [&l](cairo_t* cr, int, int) { drawArm(cr, l); }},
      {"handhalf", 100, 240, [&l](cairo_t* cr, int, int) { drawUpperArm(cr, l); }},
      {"handhalf2", 250, 140, [&l](cairo_t* cr, int, int) { drawForearmPiece(cr, l); }},
      {"gerkle", 80, 60, drawSoreThroat},
  };
}

}  // namespace assetgen::character
