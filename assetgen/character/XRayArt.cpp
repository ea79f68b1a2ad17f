#include "character/XRayArt.h"

#include <cmath>
#include <string>

#include "character/Placement.h"
#include "core/Draw.h"

namespace assetgen::character {

namespace {

using draw::ellipse;
using draw::fillSoft;
using draw::setColor;

// X-ray colours: a dark blue body glow with pale bones.
constexpr Color kFilmBody = Color::rgb(0x1E3A5F, 0.85);
constexpr Color kBone = Color::rgb(0xE8F4FF);

// The skeleton picture is placed with its pivot (343, 306) at (-100, -256) of the X-ray view at
// two thirds; it is drawn in view units so that arms, spine and hips meet the armatures (skull
// at (-37, -43), ribs at (3, 110), legs from (5, 275)).
constexpr Placement kSkeleton{-100, -256, 343, 306, 2.0 / 3};

void bone(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  draw::strokeLine(cr, kBone.darker(0.25), width + 3);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  draw::strokeLine(cr, kBone, width);
  for (double t : {0.0, 1.0}) {
    const double x = x0 + (x1 - x0) * t;
    const double y = y0 + (y1 - y0) * t;
    ellipse(cr, x, y, width * 0.75, width * 0.75);
    fillSoft(cr, kBone, 1.5);
  }
}

void bodyGlow(cairo_t* cr) {
  ellipse(cr, -30, -40, 95, 105);
  cairo_move_to(cr, -120, 40);
  cairo_curve_to(cr, -150, 80, -150, 200, -130, 330);
  cairo_line_to(cr, 130, 330);
  cairo_curve_to(cr, 150, 200, 150, 80, 120, 40);
  cairo_close_path(cr);
}

void drawSkeleton(cairo_t* cr, bool flesh) {
  kSkeleton.apply(cr);
  bodyGlow(cr);
  if (flesh) {
    setColor(cr, Color::rgb(0x6FA8DC, 0.35));
    cairo_fill(cr);
    return;
  }
  setColor(cr, kFilmBody);
  cairo_fill(cr);
  for (int i = 0; i < 9; ++i) {
    draw::roundedRect(cr, -8, 40 + i * 28, 16, 22, 5);
    fillSoft(cr, kBone, 1.5);
  }
  for (double side : {-1.0, 1.0}) {
    bone(cr, side * 10, 50, side * 96, 62, 9);
    bone(cr, side * 104, 70, side * 126, 190, 10);
    ellipse(cr, side * 48, 300, 50, 28);
    fillSoft(cr, kBone, 2);
  }
}

// A forearm's two bones from the elbow to the wrist with the hand's bones past it; `broken`
// cracks them in the middle.
void drawForearmBones(cairo_t* cr, double length, bool broken) {
  for (double dy : {-9.0, 9.0}) {
    if (broken) {
      bone(cr, 0, dy, length * 0.47, dy - 4, 8);
      bone(cr, length * 0.53, dy + 6, length, dy, 8);
    } else {
      bone(cr, 0, dy, length, dy, 8);
    }
  }
  for (int f = 0; f < 4; ++f) {
    const double y = -18 + f * 12;
    bone(cr, length + 14, y * 0.6, length + 56, y, 5);
  }
}

// The X-ray forearm, elbow at the pivot. The girl's runs to the left from the middle of the
// picture; the boy's runs right from its pivot near the top-left corner.
void drawXRayForearm(cairo_t* cr, const CharacterLook& look, int w, int h) {
  const bool girl = look.id == "girl";
  if (girl) {
    cairo_translate(cr, 228 + 150, 105);
    cairo_scale(cr, -1, 1);
  } else {
    cairo_translate(cr, 38, 24 + 30);
    cairo_rotate(cr, 0.2);
  }
  const double length = girl ? 230 : 150;
  draw::roundedRect(cr, -20, -34, length + 90, 68, 34);
  setColor(cr, kFilmBody);
  cairo_fill(cr);
  drawForearmBones(cr, length, true);
  (void)w;
  (void)h;
}

// The skin forearm with a sleeve at the elbow and, when hurt, a bruise over the break.
void drawForearm(cairo_t* cr, const CharacterLook& look, double elbowX, double elbowY,
                 double length, double angle, bool hurt) {
  cairo_translate(cr, elbowX, elbowY);
  cairo_rotate(cr, angle);
  draw::roundedRect(cr, 0, -26, length, 52, 26);
  fillSoft(cr, look.skin, 3);
  ellipse(cr, length + 18, 0, 36, 32);
  fillSoft(cr, look.skin, 3);
  for (int f = 0; f < 3; ++f) {
    cairo_move_to(cr, length + 34, -14 + f * 14);
    cairo_line_to(cr, length + 50, -14 + f * 14);
    draw::strokeLine(cr, look.skinShade.darker(0.3), 2.5);
  }
  draw::roundedRect(cr, -30, -34, 56, 68, 18);
  fillSoft(cr, look.shirt, 3);
  if (hurt) {
    ellipse(cr, length * 0.5, 0, 34, 20);
    cairo_pattern_t* bruise = cairo_pattern_create_radial(length * 0.5, 0, 0, length * 0.5, 0, 34);
    const Color b = Color::rgb(0x8E5BC4);
    cairo_pattern_add_color_stop_rgba(bruise, 0, b.r, b.g, b.b, 0.75);
    cairo_pattern_add_color_stop_rgba(bruise, 1, b.r, b.g, b.b, 0);
    cairo_set_source(cr, bruise);
    cairo_fill(cr);
  }
}

void drawHurtArm(cairo_t* cr, const CharacterLook& look, bool hurt) {
  if (look.id == "girl")
    drawForearm(cr, look, 228 + 150, 105, 240, M_PI, hurt);
  else
    drawForearm(cr, look, 28 + 10, 24 + 30, 150, 0.15, hurt);
}

void drawHealedArm(cairo_t* cr, const CharacterLook& look, int w, int) {
  drawForearm(cr, look, w - 40, 40, w - 140, M_PI - 0.1, false);
}

void drawGauze(cairo_t* cr, int w, int h, bool front) {
  for (int i = 0; i < 3; ++i) {
    draw::roundedRect(cr, 12 + i * 58, 10, 60, h - 20, 14);
    fillSoft(cr, front ? palette::kWhite : palette::kCream, 2.5);
    cairo_move_to(cr, 20 + i * 58, 20);
    cairo_line_to(cr, 62 + i * 58, h - 20);
    draw::strokeLine(cr, palette::kGrey.withAlpha(0.5), 2);
  }
  (void)w;
}

// The afro character's leg: knee at the top, foot at the bottom.
void drawLeg(cairo_t* cr, const CharacterLook& look, int w, int h, int state) {
  const double cx = w / 2.0;
  draw::roundedRect(cr, cx - 44, 6, 88, 70, 20);
  fillSoft(cr, look.trim, 3);
  const double bend = state == 0 ? 0.18 : 0;
  cairo_save(cr);
  cairo_translate(cr, cx, 70);
  cairo_rotate(cr, bend);
  draw::roundedRect(cr, -30, -4, 60, h - 130, 28);
  fillSoft(cr, look.skin, 3);
  ellipse(cr, 14, h - 120, 44, 24);
  fillSoft(cr, look.skin, 3);
  if (state == 0) {
    ellipse(cr, 0, (h - 130) * 0.5, 26, 34);
    setColor(cr, Color::rgb(0x8E5BC4, 0.6));
    cairo_fill(cr);
  }
  if (state == 2) {
    draw::roundedRect(cr, -38, 20, 76, h - 170, 20);
    fillSoft(cr, palette::kWhite, 3);
    for (int i = 0; i < 5; ++i) {
      cairo_move_to(cr, -36, 40 + i * 28);
      cairo_line_to(cr, 36, 52 + i * 28);
      draw::strokeLine(cr, palette::kGrey.withAlpha(0.6), 2);
    }
  }
  cairo_restore(cr);
}

// The bone-puzzle limb: a dark X-ray arm (a leg for the afro character) whose bone is broken in
// the middle; the pieces fill the gap.
void drawPuzzleLimb(cairo_t* cr, const CharacterLook& look, int w, int h, int part) {
  const double cy = h / 2.0;
  const bool leg = look.id == "afro";
  if (part == 0) {
    draw::roundedRect(cr, 10, cy - 70, w - 20, 140, 70);
    setColor(cr, kFilmBody);
    cairo_fill(cr);
    if (leg) {
      ellipse(cr, w - 60, cy + 20, 60, 40);
      setColor(cr, kFilmBody);
      cairo_fill(cr);
    }
    return;
  }
  const double from = part == 1 ? 40 : w * 0.62;
  const double to = part == 1 ? w * 0.38 : w - 40;
  if (leg) {
    bone(cr, from, cy, to, cy, 26);
  } else {
    for (double dy : {-16.0, 16.0}) bone(cr, from, cy + dy, to, cy + dy, 14);
  }
  if (part == 2 && !leg) {
    for (int f = 0; f < 4; ++f) bone(cr, to + 6, cy - 24 + f * 16, to + 30, cy - 30 + f * 20, 6);
  }
}

void drawPiece(cairo_t* cr, int w, int h, int index) {
  const double cx = w / 2.0;
  const double cy = h / 2.0;
  const double jag = 5 + (index % 3) * 3;
  cairo_move_to(cr, 6, cy - 10);
  cairo_line_to(cr, cx - 10, cy - 14 + jag);
  cairo_line_to(cr, cx + 6, cy - 12);
  cairo_line_to(cr, w - 8, cy - 8 - jag / 2);
  cairo_line_to(cr, w - 14, cy + 2);
  cairo_line_to(cr, w - 6, cy + 12);
  cairo_line_to(cr, cx, cy + 13 - jag / 2);
  cairo_line_to(cr, 10, cy + 12);
  cairo_line_to(cr, 16, cy);
  cairo_close_path(cr);
  fillSoft(cr, kBone, 2.5);
}

}  // namespace

std::vector<Picture> xrayPictures(const CharacterLook& look) {
  const auto& l = look;
  const bool girl = look.id == "girl";
  const int armW = girl ? 460 : 260;
  const int armH = girl ? 210 : 140;
  std::vector<Picture> pictures{
      {"bodyrentgen_hand", armW, armH, [&l](cairo_t* cr, int, int) { drawHurtArm(cr, l, true); }},
      {"bodyrentgen_hand_healed", armW, armH,
       [&l](cairo_t* cr, int w, int h) { drawHealedArm(cr, l, w, h); }},
      {"bodyrentgen_blasckhand", armW, armH,
       [&l](cairo_t* cr, int w, int h) { drawXRayForearm(cr, l, w, h); }},
      {"bintasg1", 200, 100, [](cairo_t* cr, int w, int h) { drawGauze(cr, w, h, true); }},
      {"bintasg2", 200, 100, [](cairo_t* cr, int w, int h) { drawGauze(cr, w, h, false); }},
      {"broken_leg", 160, 300, [&l](cairo_t* cr, int w, int h) { drawLeg(cr, l, w, h, 0); }},
      {"broken_leg_2", 160, 300, [&l](cairo_t* cr, int w, int h) { drawLeg(cr, l, w, h, 1); }},
      {"broken_leg_bintas", 160, 300, [&l](cairo_t* cr, int w, int h) { drawLeg(cr, l, w, h, 2); }},
      {"bodyrentgen_black", 800, 1200, [](cairo_t* cr, int, int) { drawSkeleton(cr, false); }},
      {"bodyrentgen_black_kunas", 800, 1200, [](cairo_t* cr, int, int) { drawSkeleton(cr, true); }},
  };
  for (int part = 0; part < 3; ++part) {
    const std::string name = part == 0 ? "bigblackhand" : "bigblackhand" + std::to_string(part);
    pictures.push_back({name, 600, 300, [&l, part](cairo_t* cr, int w, int h) {
                          drawPuzzleLimb(cr, l, w, h, part);
                        }});
  }
  for (int i = 1; i <= 7; ++i) {
    pictures.push_back({"bn" + std::to_string(i), 90, 45,
                        [i](cairo_t* cr, int w, int h) { drawPiece(cr, w, h, i); }});
  }
  return pictures;
}

}  // namespace assetgen::character
