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

// Where along the forearm (elbow 0, wrist 1) the bone is broken: under the pain spot the X-ray
// view pulses over it.
double breakAt(const CharacterLook& look) {
  return look.id == "girl" ? 0.75 : 0.2;
}

// A forearm's two bones from the elbow to the wrist, cracked at `breakAt`, with the hand's bones
// past the wrist.
void drawForearmBones(cairo_t* cr, double length, double breakAt) {
  for (double dy : {-9.0, 9.0}) {
    bone(cr, 0, dy, length * (breakAt - 0.03), dy - 4, 8);
    bone(cr, length * (breakAt + 0.03), dy + 6, length, dy, 8);
  }
  for (int f = 0; f < 4; ++f) {
    const double y = -18 + f * 12;
    bone(cr, length + 14, y * 0.6, length + 56, y, 5);
  }
}

// The X-ray forearm, elbow at the pivot. The girl's runs to the left from the middle of the
// picture; the boy's runs right from its pivot near the top-left corner.
void drawXRayForearm(cairo_t* cr, const CharacterLook& look) {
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
  drawForearmBones(cr, length, breakAt(look));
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
    cairo_pattern_destroy(bruise);
    cairo_fill(cr);
  }
}

void drawHurtArm(cairo_t* cr, const CharacterLook& look, bool hurt) {
  if (look.id == "girl")
    drawForearm(cr, look, 228 + 150, 105, 240, M_PI, hurt);
  else
    drawForearm(cr, look, 28 + 10, 24 + 30, 150, 0.15, hurt);
}

// The healed forearm lies across the lap, where the cast slides onto it. Each picture is drawn
// in body units through the place the body gives it (top-left corner, rotation, scale 0.67), so
// the arm runs under the cast from the elbow to the hand on the left.
struct ArmPlace {
  double x, y, rotation;
  double elbowX, elbowY, handX, handY;
};

constexpr double kArmScale = 0.67;

const ArmPlace& healedPlace(const CharacterLook& look) {
  static const ArmPlace girl{-111.26, 168.03, 0.05, 45, 198, -81, 198};
  static const ArmPlace boy{-116.73, 198.5, -1.2, 45, 200, -85, 182};
  return look.id == "girl" ? girl : boy;
}

void drawHealedArm(cairo_t* cr, const CharacterLook& look) {
  const ArmPlace& p = healedPlace(look);
  cairo_scale(cr, 1 / kArmScale, 1 / kArmScale);
  cairo_rotate(cr, -p.rotation);
  cairo_translate(cr, -p.x, -p.y);
  cairo_translate(cr, p.elbowX, p.elbowY);
  cairo_scale(cr, kArmScale, kArmScale);
  const double dx = p.handX - p.elbowX, dy = p.handY - p.elbowY;
  // drawForearm's hand sits 18 units past the forearm's end.
  const double length = std::hypot(dx, dy) / kArmScale - 18;
  drawForearm(cr, look, 0, 0, length, std::atan2(dy, dx), false);
}

// Gauze bands wrapped round the cast: the cast lies across the lower part of the picture.
void drawGauze(cairo_t* cr, bool front) {
  for (int i = 0; i < 3; ++i) {
    draw::roundedRect(cr, 10 + i * 45, 75, 42, 85, 12);
    fillSoft(cr, front ? palette::kWhite : palette::kCream, 2.5);
    cairo_move_to(cr, 16 + i * 45, 84);
    cairo_line_to(cr, 46 + i * 45, 150);
    draw::strokeLine(cr, palette::kGrey.withAlpha(0.5), 2);
  }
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

// The bone puzzle. The window places the limb picture and its two movable parts with fixed
// layouts (top-left pivot, rotation, scale); the loose pieces snap to fixed targets. Each picture
// is drawn in window units through its own layout, so that the parts, in their healed places,
// meet the pieces' targets along one bone. The girl's and the boy's window shows a forearm
// running down to the right, the afro character's a shin.
struct Layout {
  double x, y, rotation, scale;

  void apply(cairo_t* cr) const {
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_rotate(cr, -rotation);
    cairo_translate(cr, -x, -y);
  }
};

struct Puzzle {
  Layout limb, part1, part2;  // "bigblackhand1" and "bigblackhand2" in their healed places
  int sizes[3][2];
  bool leg;
  int upperPart;  // which part holds the bone's upper end
};

const Puzzle& puzzleOf(const CharacterLook& look) {
  // The forearm's axis in the window runs along (0.615, 0.788); the pieces fill it between
  // 265 and 520 units along it.
  static const Puzzle arm{{-169.02, 119.75, -0.63, 0.55},
                          {-54.28, 156.43, -0.63, 0.45},
                          {-165.84, 187.84, -0.65, 0.52},
                          {{560, 1300}, {420, 400}, {600, 1270}},
                          false,
                          1};
  // The shin stands upright at x 195; the pieces fill it between y 125 and 355.
  static const Puzzle shin{{-18.08, -5.41, 0, 0.55},
                           {166.41, -6.35, 0, 0.55},
                           {110.62, 7.23, 0.03, 0.55},
                           {{560, 1040}, {300, 1040}, {260, 220}},
                           true,
                           2};
  return look.id == "afro" ? shin : arm;
}

// Moves the context to a point along the bone (s along it, n across it) in window units.
void boneFrame(cairo_t* cr, bool leg) {
  if (leg) {
    cairo_translate(cr, 195, 0);
    return;
  }
  const double angle = std::atan2(0.788, 0.615) - M_PI / 2;
  cairo_rotate(cr, angle);
}

// A bone along +y in the bone frame from `from` to `to`; `knob` rounds the end at `to`, a break
// leaves the end at `from` jagged.
void boneShaft(cairo_t* cr, double n, double from, double to, double width, bool knob) {
  const double h = width / 2;
  cairo_move_to(cr, n - h, from);
  for (int i = 0; i <= 4; ++i) cairo_line_to(cr, n - h + i * width / 4, from + (i % 2 ? -8 : 4));
  cairo_line_to(cr, n + h, to);
  cairo_line_to(cr, n - h, to);
  cairo_close_path(cr);
  fillSoft(cr, kBone, 2.5);
  if (knob) {
    ellipse(cr, n, to, h * 1.3, h * 0.9);
    fillSoft(cr, kBone, 2.5);
  }
}

void drawPuzzleLimb(cairo_t* cr, const CharacterLook& look, int part) {
  const Puzzle& puzzle = puzzleOf(look);
  (part == 0 ? puzzle.limb : part == 1 ? puzzle.part1 : puzzle.part2).apply(cr);
  boneFrame(cr, puzzle.leg);
  if (part == 0) {
    // The limb's soft shape, drawn over the bones: translucent so they show through.
    draw::roundedRect(cr, puzzle.leg ? -62 : -110, -60, puzzle.leg ? 124 : 150, 900, 60);
    if (puzzle.leg) draw::ellipse(cr, 50, 560, 90, 40);
    setColor(cr, Color::rgb(0x6FA8DC, 0.28));
    cairo_fill(cr);
    return;
  }
  const bool upper = part == puzzle.upperPart;
  if (puzzle.leg) {
    if (upper) {
      boneShaft(cr, 0, 125, 18, 46, true);
      boneShaft(cr, 36, 125, 30, 18, true);
    } else {
      boneShaft(cr, 0, 355, 520, 46, true);
      boneShaft(cr, 36, 355, 510, 18, true);
      for (int toe = 0; toe < 4; ++toe) bone(cr, 20, 540, 90 + toe * 6, 560 + toe * 10, 9);
    }
    return;
  }
  if (upper) {
    for (double n : {-2.5, -38.6}) boneShaft(cr, n, 265, 130, 34, true);
  } else {
    for (double n : {-2.5, -38.6}) boneShaft(cr, n, 520, 640, 34, true);
    for (int finger = 0; finger < 4; ++finger) bone(cr, -20, 660, -60 + finger * 28, 740, 10);
  }
}

// A piece of broken bone: a slab across the bone with jagged breaks above and below.
void drawPiece(cairo_t* cr, int w, int h, int index) {
  const double jag = 4 + index % 3 * 2;
  cairo_move_to(cr, 4, 10);
  for (int i = 1; i <= 6; ++i) cairo_line_to(cr, 4 + i * (w - 8) / 6.0, i % 2 ? 4 : 4 + jag);
  cairo_line_to(cr, w - 4, h - 10);
  for (int i = 5; i >= 0; --i)
    cairo_line_to(cr, 4 + i * (w - 8) / 6.0, i % 2 ? h - 4 : h - 4 - jag);
  cairo_close_path(cr);
  draw::fillGradient(cr, kBone, kBone.darker(0.12), 0, h, 2.5);
}

}  // namespace

std::vector<Picture> xrayPictures(const CharacterLook& look) {
  const auto& l = look;
  const bool girl = look.id == "girl";
  const int armW = girl ? 460 : 260;
  const int armH = girl ? 210 : 140;
  std::vector<Picture> pictures{
      {"bodyrentgen_hand", armW, armH, [&l](cairo_t* cr, int, int) { drawHurtArm(cr, l, true); }},
      {"bodyrentgen_hand_healed", girl ? armW : 400, girl ? armH : 400,
       [&l](cairo_t* cr, int, int) { drawHealedArm(cr, l); }},
      {"bodyrentgen_blasckhand", armW, armH,
       [&l](cairo_t* cr, int, int) { drawXRayForearm(cr, l); }},
      {"bintasg1", 200, 180, [](cairo_t* cr, int, int) { drawGauze(cr, true); }},
      {"bintasg2", 200, 180, [](cairo_t* cr, int, int) { drawGauze(cr, false); }},
      {"broken_leg", 160, 300, [&l](cairo_t* cr, int w, int h) { drawLeg(cr, l, w, h, 0); }},
      {"broken_leg_2", 160, 300, [&l](cairo_t* cr, int w, int h) { drawLeg(cr, l, w, h, 1); }},
      {"broken_leg_bintas", 160, 300, [&l](cairo_t* cr, int w, int h) { drawLeg(cr, l, w, h, 2); }},
      {"bodyrentgen_black", 800, 1200, [](cairo_t* cr, int, int) { drawSkeleton(cr, false); }},
      {"bodyrentgen_black_kunas", 800, 1200, [](cairo_t* cr, int, int) { drawSkeleton(cr, true); }},
  };
  const Puzzle& puzzle = puzzleOf(look);
  for (int part = 0; part < 3; ++part) {
    const std::string name = part == 0 ? "bigblackhand" : "bigblackhand" + std::to_string(part);
    pictures.push_back({name, puzzle.sizes[part][0], puzzle.sizes[part][1],
                        [&l, part](cairo_t* cr, int, int) { drawPuzzleLimb(cr, l, part); }});
  }
  for (int i = 1; i <= 7; ++i) {
    pictures.push_back({"bn" + std::to_string(i), 90, 45,
                        [i](cairo_t* cr, int w, int h) { drawPiece(cr, w, h, i); }});
  }
  return pictures;
}

}  // namespace assetgen::character
