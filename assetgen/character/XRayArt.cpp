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
  cairo_line_to(cr, -110, 700);
  cairo_line_to(cr, 110, 700);
  cairo_line_to(cr, 130, 330);
  cairo_curve_to(cr, 150, 200, 150, 80, 120, 40);
  cairo_close_path(cr);
}

// Where a picture is put in the body: its pivot (in picture pixels) at (x, y) of the body, turned
// by `rotation`, at the scale 0.67 every arm picture has.
struct Pose {
  double x, y, rotation, pivotX, pivotY;

  // Sets the context so that drawing coordinates are body units.
  void apply(cairo_t* cr) const {
    cairo_translate(cr, pivotX, pivotY);
    cairo_scale(cr, 1 / 0.67, 1 / 0.67);
    cairo_rotate(cr, -rotation);
    cairo_translate(cr, -x, -y);
  }
};

// The hurt forearm in the body: the elbow (the skin picture's pivot, where the upper arm ends)
// and the forearm's direction with the swing at rest.
struct HurtArm {
  double elbowX, elbowY, angle;
};

HurtArm hurtArm(const CharacterLook& look) {
  if (look.id == "girl") return {-115.81, 143.76, M_PI - 0.2};
  return {-138.29, 156.66, M_PI / 2 + 0.2};
}

// One arm of the skeleton, from the shoulder at (x, y) down to the hand, as the "hand" picture
// hangs (mirrored with `side` -1).
void skeletonArm(cairo_t* cr, double x, double y, double side) {
  bone(cr, x, y, x + side * 20, y + 58, 10);
  bone(cr, x + side * 20, y + 58, x + side * 32, y + 104, 8);
  for (int f = 0; f < 4; ++f) bone(cr, x + side * 30, y + 112, x + side * (24 + f * 6), y + 130, 4);
}

void drawSkeleton(cairo_t* cr, const CharacterLook& look, bool flesh) {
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
    bone(cr, side * 10, 50, side * 70, 66, 9);
    ellipse(cr, side * 48, 300, 50, 28);
    fillSoft(cr, kBone, 2);
  }
  // The arms where the patient's arms are: the girl's and the boy's left upper arm runs to the
  // elbow of the hurt forearm (drawn by its own picture), the other arms hang.
  if (look.id == "afro") {
    skeletonArm(cr, 68, 104, 1);
    skeletonArm(cr, -64, 103, -1);
    // The legs: the left shin is broken under the pain spot.
    for (double side : {-1.0, 1.0}) {
      const double x = side > 0 ? 26 : -27;
      bone(cr, x + side * 10, 310, x, 372 - (side < 0 ? 6 : 0), 14);
      bone(cr, x, 380, x, 560, 14);
    }
    return;
  }
  const double offsetX = look.id == "girl" ? -9 : -2;
  skeletonArm(cr, 61 + offsetX, 99, 1);
  const HurtArm arm = hurtArm(look);
  bone(cr, -70, 72, arm.elbowX, arm.elbowY, 10);
}

// Where along the forearm (elbow 0, wrist 1) the bone is broken: under the pain spot the X-ray
// view pulses over it.
double breakAt(const CharacterLook& look) {
  return look.id == "girl" ? 0.45 : 0.15;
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

constexpr double kForearmLength = 150;  // picture pixels from the elbow to the wrist

// The X-ray forearm lies where the skin forearm rests, whatever its own pivot.
void drawXRayForearm(cairo_t* cr, const CharacterLook& look) {
  const bool girl = look.id == "girl";
  (girl ? Pose{-117.98, 125.73, -0.2, 228, 105} : Pose{-127.51, 132.17, 0.19, 38, 24}).apply(cr);
  const HurtArm arm = hurtArm(look);
  cairo_translate(cr, arm.elbowX, arm.elbowY);
  cairo_rotate(cr, arm.angle);
  cairo_scale(cr, 0.67, 0.67);
  draw::roundedRect(cr, -20, -34, kForearmLength + 90, 68, 34);
  setColor(cr, kFilmBody);
  cairo_fill(cr);
  drawForearmBones(cr, kForearmLength, breakAt(look));
}

// The skin forearm from the elbow, with the hand past its end and, when hurt, a bruise over the
// break.
void drawForearm(cairo_t* cr, const CharacterLook& look, double elbowX, double elbowY,
                 double length, double angle, bool hurt) {
  cairo_translate(cr, elbowX, elbowY);
  cairo_rotate(cr, angle);
  draw::roundedRect(cr, -24, -26, length + 24, 52, 26);
  fillSoft(cr, look.skin, 3);
  ellipse(cr, length + 18, 0, 36, 32);
  fillSoft(cr, look.skin, 3);
  for (int f = 0; f < 3; ++f) {
    cairo_move_to(cr, length + 34, -14 + f * 14);
    cairo_line_to(cr, length + 50, -14 + f * 14);
    draw::strokeLine(cr, look.skinShade.darker(0.3), 2.5);
  }
  if (hurt) {
    const double at = length * breakAt(look);
    ellipse(cr, at, 0, 34, 20);
    cairo_pattern_t* bruise = cairo_pattern_create_radial(at, 0, 0, at, 0, 34);
    const Color b = Color::rgb(0x8E5BC4);
    cairo_pattern_add_color_stop_rgba(bruise, 0, b.r, b.g, b.b, 0.75);
    cairo_pattern_add_color_stop_rgba(bruise, 1, b.r, b.g, b.b, 0);
    cairo_set_source(cr, bruise);
    cairo_pattern_destroy(bruise);
    cairo_fill(cr);
  }
}

// The hurt forearm swings about its pivot, the elbow: the girl's runs left, the boy's hangs down.
void drawHurtArm(cairo_t* cr, const CharacterLook& look, bool hurt) {
  if (look.id == "girl")
    drawForearm(cr, look, 228, 105, kForearmLength, M_PI, hurt);
  else
    drawForearm(cr, look, 28, 24, kForearmLength, M_PI / 2, hurt);
}

// The healed forearm lies across the lap, where the cast slides onto it, from the elbow on the
// left (where the upper arm ends) to the hand on the right. Each picture is drawn in body units
// through the place the body gives it (top-left corner, rotation, scale 0.67).
struct ArmPlace {
  double x, y, rotation;
  double elbowX, elbowY, handX, handY;
};

constexpr double kArmScale = 0.67;

const ArmPlace& healedPlace(const CharacterLook& look) {
  static const ArmPlace girl{-111.26, 168.03, 0.05, -91, 188, 30, 196};
  static const ArmPlace boy{-116.73, 198.5, -1.2, -104, 193, 20, 200};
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

// The gauze wrapped round the healed forearm: the back layer (under the cast) and the front one,
// each drawn in body units through its place (top-left corner, scale).
void drawGauze(cairo_t* cr, const CharacterLook& look, bool front) {
  const bool girl = look.id == "girl";
  const double x = front ? (girl ? -98.69 : -89.6) : (girl ? -88.49 : -94.55);
  const double y = front ? (girl ? 44.98 : 39.92) : (girl ? 41.49 : 39.47);
  const double scale = front ? (girl ? 1.1 : 1.13) : (girl ? 1.16 : 1.2);
  cairo_scale(cr, 1 / scale, 1 / scale);
  cairo_translate(cr, -x, -y);
  const ArmPlace& p = healedPlace(look);
  cairo_translate(cr, p.elbowX, p.elbowY);
  cairo_rotate(cr, std::atan2(p.handY - p.elbowY, p.handX - p.elbowX));
  const double length = std::hypot(p.handX - p.elbowX, p.handY - p.elbowY) - 14;
  const double half = 25;
  draw::roundedRect(cr, 6, -half, length - 6, 2 * half, half * 0.6);
  if (!front) {
    fillSoft(cr, palette::kCream, 2.5);
    return;
  }
  // The front layer is the bands wound over the cast, which shows between them.
  cairo_save(cr);
  cairo_clip(cr);
  for (double at = 12; at < length; at += 22) {
    cairo_move_to(cr, at - 8, -half - 2);
    cairo_line_to(cr, at + 8, half + 2);
  }
  draw::strokeTube(cr, palette::kWhite, 9, 1.5);
  cairo_restore(cr);
}

// The afro character's legs from the shorts' hem down out of sight: the left one broken
// (state 0 bent and bruised, 1 set, 2 in its cast), the right one well. The picture's top-left
// corner is at (-54.71, 321.72) of the body, so the legs meet the body's own at x -27 and 26.
void drawLeg(cairo_t* cr, const CharacterLook& look, int w, int h, int state) {
  const double legs[] = {41, 121};
  for (double x : legs) {
    draw::roundedRect(cr, x - 28, 30, 56, h, 24);
    fillSoft(cr, look.skin, 3);
  }
  draw::roundedRect(cr, 2, -20, w - 4, 80, 14);
  fillSoft(cr, look.trim.darker(0.1), 3);
  cairo_move_to(cr, w / 2.0, 30);
  cairo_line_to(cr, w / 2.0, 60);
  draw::strokeLine(cr, look.trim.darker(0.35), 3);
  if (state == 0) {
    ellipse(cr, legs[0], 85, 24, 30);
    setColor(cr, Color::rgb(0x8E5BC4, 0.6));
    cairo_fill(cr);
  }
  if (state == 2) {
    draw::roundedRect(cr, legs[0] - 34, 62, 68, 220, 20);
    draw::fillGradient(cr, palette::kWhite, palette::kCream, 62, 282, 3);
    for (int i = 0; i < 7; ++i) {
      cairo_move_to(cr, legs[0] - 32, 80 + i * 28);
      cairo_line_to(cr, legs[0] + 32, 92 + i * 28);
      draw::strokeLine(cr, palette::kGrey.withAlpha(0.5), 2);
    }
  }
}

// The bone puzzle. The window places the limb picture and its two movable parts with fixed
// layouts (top-left pivot, rotation, scale); the loose pieces snap to fixed places. Each picture
// is drawn in window units through its own layout. Every bone runs straight through the places of
// its pieces: the part holding the bone's upper joint draws it down to a break hidden under one of
// the pieces, the other part from there to the lower joint, so that once the parts slide into
// their healed places the bones are whole under the pieces. The limb marks the places.
struct Layout {
  double x, y, rotation, scale;

  void apply(cairo_t* cr) const {
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_rotate(cr, -rotation);
    cairo_translate(cr, -x, -y);
  }
};

// A piece's place: its centre and rotation in the window.
struct Slot {
  double x, y, rotation;
};

// A bone through the places of pieces `first` .. `last` (indices into the slots), reaching `above`
// units past the first and `below` past the last; it breaks at the centre of slot `breakAt`.
struct Bone {
  int first, last, breakAt;
  double above, below, width;
};

struct Puzzle {
  Layout limb, part1, part2;  // "bigblackhand1" and "bigblackhand2" in their healed places
  int sizes[3][2];
  bool leg;
  int upperPart;  // which part holds the bones' upper joints
  std::vector<Slot> slots;
  std::vector<Bone> bones;
};

// The pieces are this many units along the bone (45 picture pixels at the window's 0.55).
constexpr double kPieceLength = 45 * 0.55;

const Puzzle& puzzleOf(const CharacterLook& look) {
  // The forearm runs down to the right: pieces 1-4 make the radius, 5-7 the ulna beside it.
  static const Puzzle arm{{-169.02, 119.75, -0.63, 0.55},
                          {-54.28, 156.43, -0.63, 0.45},
                          {-165.84, 187.84, -0.65, 0.52},
                          {{640, 1240}, {400, 720}, {680, 1220}},
                          false,
                          1,
                          {{170.01, 222.5, -0.64},
                           {222.96, 281.6, -0.64},
                           {268.29, 345.81, -0.63},
                           {309.4, 400.04, -0.62},
                           {151.31, 255.69, -0.65},
                           {206.75, 333.84, -0.62},
                           {269.87, 416.84, -0.61}},
                          {{0, 3, 1, 150, 135, 32}, {4, 6, 5, 165, 145, 28}}};
  // The shin stands upright: pieces 1-2 make the thin fibula, 3-5 the tibia.
  static const Puzzle shin{{-18.08, -5.41, 0, 0.55},
                           {166.41, -6.35, 0, 0.55},
                           {110.62, 7.23, 0.03, 0.55},
                           {{640, 1040}, {320, 1040}, {300, 620}},
                           true,
                           2,
                           {{167.19, 164.37, 0.01},
                            {182.93, 319.38, 0},
                            {206.89, 139.1, 0.01},
                            {216.59, 242.54, 0},
                            {221.59, 339.49, 0}},
                           {{0, 1, 1, 114, 186, 24}, {2, 4, 3, 106, 181, 40}}};
  return look.id == "afro" ? shin : arm;
}

struct Point2 {
  double x, y;
};

// The bone's line: its upper joint, the break and its lower joint, in window units.
struct BoneLine {
  Point2 top, cut, bottom;
  double angle;  // of the line's downward direction
};

BoneLine lineOf(const Puzzle& puzzle, const Bone& bone) {
  const Slot& a = puzzle.slots[bone.first];
  const Slot& b = puzzle.slots[bone.last];
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const double dx = (b.x - a.x) / length, dy = (b.y - a.y) / length;
  const Slot& c = puzzle.slots[bone.breakAt];
  const double along = (c.x - a.x) * dx + (c.y - a.y) * dy;
  return {{a.x - dx * bone.above, a.y - dy * bone.above},
          {a.x + dx * along, a.y + dy * along},
          {b.x + dx * bone.below, b.y + dy * bone.below},
          std::atan2(dy, dx)};
}

// Moves the context to `at`, turned so that +y runs down the bone.
void alongBone(cairo_t* cr, Point2 at, double angle) {
  cairo_translate(cr, at.x, at.y);
  cairo_rotate(cr, angle - M_PI / 2);
}

// A shaft of `width` from a rounded joint at y 0 down to a jagged break at `length`; `down`
// false draws it upwards (the joint at y 0, the break at -length).
void halfBone(cairo_t* cr, double length, double width, bool down) {
  const double h = width / 2, dir = down ? 1 : -1;
  cairo_move_to(cr, -h, 0);
  cairo_line_to(cr, -h, dir * length);
  for (int i = 1; i <= 4; ++i)
    cairo_line_to(cr, -h + i * width / 4, dir * (length + (i % 2 ? 6 : -4)));
  cairo_line_to(cr, h, 0);
  cairo_close_path(cr);
  fillSoft(cr, kBone, 2.5);
  ellipse(cr, 0, 0, h * 1.35, h * 0.9);
  fillSoft(cr, kBone, 2.5);
}

// The hand's bones past the wrist, or the foot's past the ankle, at the lower joints' middle.
void drawExtremity(cairo_t* cr, const Puzzle& puzzle) {
  const BoneLine a = lineOf(puzzle, puzzle.bones[0]);
  const BoneLine b = lineOf(puzzle, puzzle.bones[1]);
  cairo_save(cr);
  alongBone(cr, {(a.bottom.x + b.bottom.x) / 2, (a.bottom.y + b.bottom.y) / 2},
            (a.angle + b.angle) / 2);
  if (puzzle.leg) {
    ellipse(cr, 0, 26, 30, 20);
    fillSoft(cr, kBone, 2.5);
    for (int toe = 0; toe < 4; ++toe) bone(cr, 10 + toe * 4, 40, 70 + toe * 8, 52 + toe * 10, 9);
  } else {
    for (int i = 0; i < 4; ++i) {
      ellipse(cr, -21 + i * 14, 24 + (i % 2) * 6, 9, 8);
      fillSoft(cr, kBone, 2);
    }
    for (int finger = 0; finger < 4; ++finger) {
      const double x = -24 + finger * 16;
      bone(cr, x, 40, x * 1.6, 100, 9);
      bone(cr, x * 1.7, 112, x * 1.9, 150, 7);
    }
    bone(cr, -30, 36, -58, 80, 10);  // the thumb
  }
  cairo_restore(cr);
}

// Faint dashed outlines where the pieces go.
void drawSlots(cairo_t* cr, const Puzzle& puzzle) {
  for (size_t b = 0; b < puzzle.bones.size(); ++b) {
    const Bone& bone = puzzle.bones[b];
    for (int i = bone.first; i <= bone.last; ++i) {
      const Slot& slot = puzzle.slots[static_cast<size_t>(i)];
      cairo_save(cr);
      cairo_translate(cr, slot.x, slot.y);
      cairo_rotate(cr, slot.rotation);
      draw::roundedRect(cr, -bone.width / 2, -kPieceLength / 2, bone.width, kPieceLength, 6);
      setColor(cr, kBone.withAlpha(0.22));
      cairo_fill_preserve(cr);
      const double dash[] = {5, 4};
      cairo_set_dash(cr, dash, 2, 0);
      draw::strokeLine(cr, kBone.withAlpha(0.8), 2);
      cairo_set_dash(cr, nullptr, 0, 0);
      cairo_restore(cr);
    }
  }
}

// The limb's soft shape around its bones, drawn over them translucent, with the pieces' places.
void drawLimbShape(cairo_t* cr, const Puzzle& puzzle) {
  const BoneLine a = lineOf(puzzle, puzzle.bones[0]);
  const BoneLine b = lineOf(puzzle, puzzle.bones[1]);
  const double angle = (a.angle + b.angle) / 2;
  cairo_save(cr);
  alongBone(cr, {(a.top.x + b.top.x) / 2, (a.top.y + b.top.y) / 2}, angle);
  const double length = std::hypot(a.bottom.x - a.top.x, a.bottom.y - a.top.y);
  // The shin's picture starts just above the knee: its shape rounds off there.
  const double above = puzzle.leg ? 16 : 60;
  draw::roundedRect(cr, -62, -above, 124, length + above + 60, 60);
  if (puzzle.leg)
    ellipse(cr, 50, length + 70, 90, 40);
  else
    ellipse(cr, 0, length + 100, 70, 90);
  setColor(cr, Color::rgb(0x6FA8DC, 0.28));
  cairo_fill(cr);
  cairo_restore(cr);
  drawSlots(cr, puzzle);
}

void drawPuzzleLimb(cairo_t* cr, const CharacterLook& look, int part) {
  const Puzzle& puzzle = puzzleOf(look);
  (part == 0 ? puzzle.limb : part == 1 ? puzzle.part1 : puzzle.part2).apply(cr);
  if (part == 0) {
    drawLimbShape(cr, puzzle);
    return;
  }
  const bool upper = part == puzzle.upperPart;
  if (!upper) drawExtremity(cr, puzzle);
  for (const Bone& bone : puzzle.bones) {
    const BoneLine line = lineOf(puzzle, bone);
    const Point2 joint = upper ? line.top : line.bottom;
    cairo_save(cr);
    alongBone(cr, joint, line.angle);
    halfBone(cr, std::hypot(line.cut.x - joint.x, line.cut.y - joint.y), bone.width, upper);
    cairo_restore(cr);
  }
}

// The bone a piece belongs to.
const Bone& boneOfPiece(const Puzzle& puzzle, int index) {
  for (const Bone& bone : puzzle.bones) {
    if (index >= bone.first && index <= bone.last) return bone;
  }
  return puzzle.bones.back();
}

// A piece of broken bone, as wide as its bone, with jagged breaks above and below.
void drawPiece(cairo_t* cr, const CharacterLook& look, int w, int h, int index) {
  const Puzzle& puzzle = puzzleOf(look);
  const double width = boneOfPiece(puzzle, index - 1).width / 0.55;
  const double left = (w - width) / 2;
  const double jag = 4 + index % 3 * 2;
  cairo_move_to(cr, left, 10);
  for (int i = 1; i <= 6; ++i) cairo_line_to(cr, left + i * width / 6.0, i % 2 ? 4 : 4 + jag);
  cairo_line_to(cr, left + width, h - 10);
  for (int i = 5; i >= 0; --i)
    cairo_line_to(cr, left + i * width / 6.0, i % 2 ? h - 4 : h - 4 - jag);
  cairo_close_path(cr);
  draw::fillGradient(cr, kBone, kBone.darker(0.12), 0, h, 2.5);
}

}  // namespace

std::vector<Picture> xrayPictures(const CharacterLook& look) {
  const auto& l = look;
  const bool girl = look.id == "girl";
  const int armW = girl ? 460 : 260;
  const int armH = girl ? 210 : 290;
  // The third character's skeleton reaches down to the broken shin; the others' legs are
  // armatures of their own.
  const bool afro = look.id == "afro";
  const int skeletonH = afro ? 1500 : 1200;
  std::vector<Picture> pictures{
      {"bodyrentgen_hand", armW, armH, [&l](cairo_t* cr, int, int) { drawHurtArm(cr, l, true); }},
      {"bodyrentgen_hand_healed", girl ? armW : 400, girl ? armH : 400,
       [&l](cairo_t* cr, int, int) { drawHealedArm(cr, l); }},
      {"bodyrentgen_blasckhand", armW, armH,
       [&l](cairo_t* cr, int, int) { drawXRayForearm(cr, l); }},
      {"bintasg1", 200, 180, [&l](cairo_t* cr, int, int) { drawGauze(cr, l, true); }},
      {"bintasg2", 200, 180, [&l](cairo_t* cr, int, int) { drawGauze(cr, l, false); }},
      {"broken_leg", 160, 420, [&l](cairo_t* cr, int w, int h) { drawLeg(cr, l, w, h, 0); }},
      {"broken_leg_2", 160, 420, [&l](cairo_t* cr, int w, int h) { drawLeg(cr, l, w, h, 1); }},
      {"broken_leg_bintas", 160, 420, [&l](cairo_t* cr, int w, int h) { drawLeg(cr, l, w, h, 2); }},
      {"bodyrentgen_black", 800, skeletonH,
       [&l](cairo_t* cr, int, int) { drawSkeleton(cr, l, false); }},
      {"bodyrentgen_black_kunas", 800, skeletonH,
       [&l](cairo_t* cr, int, int) { drawSkeleton(cr, l, true); }},
  };
  const Puzzle& puzzle = puzzleOf(look);
  for (int part = 0; part < 3; ++part) {
    const std::string name = part == 0 ? "bigblackhand" : "bigblackhand" + std::to_string(part);
    pictures.push_back({name, puzzle.sizes[part][0], puzzle.sizes[part][1],
                        [&l, part](cairo_t* cr, int, int) { drawPuzzleLimb(cr, l, part); }});
  }
  for (int i = 1; i <= 7; ++i) {
    pictures.push_back({"bn" + std::to_string(i), 90, 45,
                        [&l, i](cairo_t* cr, int w, int h) { drawPiece(cr, l, w, h, i); }});
  }
  return pictures;
}

}  // namespace assetgen::character
