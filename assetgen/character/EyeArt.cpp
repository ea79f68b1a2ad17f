#include "character/EyeArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "character/FaceLayout.h"
#include "core/Draw.h"

namespace assetgen::character {

namespace {

using draw::ellipse;
using draw::setColor;

std::string frameName(const std::string& prefix, int frame) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", frame + 1);
  return prefix + digits;
}

void drawWhite(cairo_t* cr, int w, int h) {
  const double r = layout::kEyeWhiteRadiusPixels;
  ellipse(cr, w / 2.0, h / 2.0, r, r);
  draw::fillSoft(cr, palette::kWhite.mix(palette::kSteel, 0.15), 2.5);
}

void drawPupil(cairo_t* cr, const CharacterLook& look, int w) {
  const double c = w / 2.0;
  ellipse(cr, c, c, c - 2, c - 2);
  draw::fillRound(cr, look.eye, c - 4, c - 4, c, 2);
  ellipse(cr, c, c, c * 0.45, c * 0.45);
  setColor(cr, palette::kInk);
  cairo_fill(cr);
  draw::shine(cr, c - 7, c - 7, 5, 5, 0.95);
  draw::shine(cr, c + 7, c + 6, 2.5, 2.5, 0.8);
}

void drawRedEye(cairo_t* cr, int w, int h) {
  const double r = layout::kEyeWhiteRadiusPixels;
  const double cx = w / 2.0;
  const double cy = h / 2.0;
  ellipse(cr, cx, cy, r, r);
  cairo_clip(cr);
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r * 0.4, cx, cy, r);
  const Color red = palette::kRed;
  cairo_pattern_add_color_stop_rgba(glow, 0, red.r, red.g, red.b, 0);
  cairo_pattern_add_color_stop_rgba(glow, 1, red.r, red.g, red.b, 0.6);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3 + 0.4;
    cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    cairo_curve_to(cr, cx + 0.8 * r * std::cos(a + 0.2), cy + 0.8 * r * std::sin(a + 0.2),
                   cx + 0.75 * r * std::cos(a - 0.15), cy + 0.75 * r * std::sin(a - 0.15),
                   cx + 0.6 * r * std::cos(a), cy + 0.6 * r * std::sin(a));
    draw::strokeLine(cr, palette::kBlood.withAlpha(0.8), 1.6);
  }
}

// How an eyelid frame looks: how far the upper lid has come down (0 open, 1 shut), how far the
// lower lid has come up, and for shut eyes the bend of the lash line (positive sags, negative
// arches like a smiling eye).
struct LidPose {
  double upper;
  double lower;
  double bend;
  bool squeezed;
};

// 0 wide open, 3 resting, 8 the blink's turning point, 9 crying, 10 smiling squint, 12 shut.
constexpr std::array<LidPose, kLidFrames> kLidPoses{{{0, 0, 0, false},
                                                     {0.08, 0, 0, false},
                                                     {0.16, 0, 0, false},
                                                     {0.25, 0, 0, false},
                                                     {0.4, 0.05, 0, false},
                                                     {0.55, 0.15, 0, false},
                                                     {0.7, 0.3, 0, false},
                                                     {0.85, 0.6, 0, false},
                                                     {1, 1, 0.3, false},
                                                     {1, 1, 0.25, true},
                                                     {1, 1, -0.6, false},
                                                     {1, 1, -0.15, false},
                                                     {1, 1, 0.3, false}}};

// One eyelid frame, drawn in face units over the left eye; `sick` adds swollen red rims.
void drawLid(cairo_t* cr, const CharacterLook& look, const LidPose& pose, bool sick) {
  layout::kLeftLid.apply(cr);
  const double cx = -layout::kEyeX;
  const double cy = layout::kEyeY;
  const double r = layout::kEyeRadius + 1.2;
  const Color lid = look.skin.lighter(0.04);
  const Color lash = palette::kInk;
  cairo_save(cr);
  ellipse(cr, cx, cy, r, r);
  cairo_clip(cr);
  const bool shut = pose.upper >= 1;
  const double seam = cy + 0.35 * r;
  if (shut) {
    setColor(cr, lid);
    cairo_paint(cr);
  } else {
    // Upper lid: everything above a gently sagging edge.
    const double edge = cy - 1.08 * r + pose.upper * 1.43 * r;
    cairo_move_to(cr, cx - r - 2, cy - r - 2);
    cairo_line_to(cr, cx + r + 2, cy - r - 2);
    cairo_line_to(cr, cx + r + 2, edge - 0.1 * r);
    cairo_curve_to(cr, cx + 0.4 * r, edge + 0.16 * r, cx - 0.4 * r, edge + 0.16 * r, cx - r - 2,
                   edge - 0.1 * r);
    cairo_close_path(cr);
    setColor(cr, lid);
    cairo_fill(cr);
    if (pose.lower > 0) {
      const double low = cy + 1.08 * r - pose.lower * 0.73 * r;
      cairo_move_to(cr, cx - r - 2, cy + r + 2);
      cairo_line_to(cr, cx + r + 2, cy + r + 2);
      cairo_line_to(cr, cx + r + 2, low);
      cairo_curve_to(cr, cx + 0.4 * r, low - 0.1 * r, cx - 0.4 * r, low - 0.1 * r, cx - r - 2, low);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    if (pose.upper > 0.02) {
      cairo_move_to(cr, cx - r, edge - 0.06 * r);
      cairo_curve_to(cr, cx - 0.4 * r, edge + 0.16 * r, cx + 0.4 * r, edge + 0.16 * r, cx + r,
                     edge - 0.06 * r);
      draw::strokeLine(cr, lash, 2.4);
    }
  }
  if (sick) {
    ellipse(cr, cx, cy, r, r);
    cairo_set_line_width(cr, 4);
    setColor(cr, palette::kRed.withAlpha(0.55));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  if (shut) {
    // The lash line where the lids meet, with lashes at the outer corner.
    cairo_move_to(cr, cx - 0.95 * r, seam);
    cairo_curve_to(cr, cx - 0.4 * r, seam + pose.bend * r, cx + 0.4 * r, seam + pose.bend * r,
                   cx + 0.95 * r, seam);
    draw::strokeLine(cr, lash, 2.6);
    for (int i = 0; i < (look.id == "girl" ? 3 : 2); ++i) {
      const double x = cx - 0.95 * r + i * 5;
      cairo_move_to(cr, x, seam + 0.3 * pose.bend * r * i / 3);
      cairo_line_to(cr, x - 5, seam + 5 + i);
      draw::strokeLine(cr, lash, 1.8);
    }
    if (pose.squeezed) {
      for (double dy : {-0.55, -0.85}) {
        cairo_move_to(cr, cx - 0.5 * r, cy + dy * r);
        cairo_curve_to(cr, cx - 0.1 * r, cy + (dy - 0.15) * r, cx + 0.2 * r, cy + (dy - 0.15) * r,
                       cx + 0.6 * r, cy + dy * r);
        draw::strokeLine(cr, look.skinShade.darker(0.3), 1.6);
      }
    }
  } else {
    // The eye's rim and the lashes of the upper lid at the outer corner.
    ellipse(cr, cx, cy, r - 0.6, r - 0.6);
    draw::strokeLine(cr, palette::kInk.withAlpha(0.8), 1.8);
    const double edge = cy - 1.08 * r + pose.upper * 1.43 * r;
    const int lashes = look.id == "girl" ? 3 : 1;
    for (int i = 0; i < lashes; ++i) {
      // Lashes sit on the rim at the outer corner, or on the lid edge once the lid covers it.
      const double a = M_PI + 0.3 + i * 0.3;
      double x = cx + r * std::cos(a);
      double y = cy + r * std::sin(a);
      if (y < edge) {
        y = edge;
        x = cx - std::sqrt(std::max(0.0, r * r - (y - cy) * (y - cy)));
      }
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x - 6, y - 4 - 2 * i);
      draw::strokeLine(cr, lash, 2);
    }
  }
}

// A brow pose: how much the brow arches (positive: arch up), how thick it is, and how far its
// inner end rises (crying and sad brows rise at the nose).
struct BrowPose {
  double arch;
  double thickness;
  double innerRise;
};

BrowPose browPose(int frame) {
  // Key poses 0 neutral, 3 crying, 12 sad, 14 frowning ("no"); frames between blend, since the
  // code tweens the frame number through them.
  struct Key {
    int frame;
    BrowPose pose;
  };
  constexpr Key keys[] = {
      {0, {0.9, 1, 0}}, {3, {0.2, 1.05, 0.6}}, {12, {-0.3, 1.1, 0.9}}, {14, {-0.5, 1.35, -0.4}}};
  for (size_t i = 0; i + 1 < std::size(keys); ++i) {
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (frame <= b.frame) {
      const double t = double(frame - a.frame) / (b.frame - a.frame);
      return {a.pose.arch + (b.pose.arch - a.pose.arch) * t,
              a.pose.thickness + (b.pose.thickness - a.pose.thickness) * t,
              a.pose.innerRise + (b.pose.innerRise - a.pose.innerRise) * t};
    }
  }
  return keys[std::size(keys) - 1].pose;
}

// The left brow: its inner end (towards the nose) is on the right of the picture.
void drawBrow(cairo_t* cr, const CharacterLook& look, int frame) {
  const BrowPose pose = browPose(frame);
  const double outerY = 22;
  const double innerY = 22 - pose.innerRise * 10;
  const double topY = 22 - pose.arch * 14;
  const double t = pose.thickness;
  cairo_move_to(cr, 10, outerY + 2 * t);
  cairo_curve_to(cr, 30, topY - 4 * t, 65, topY - 5 * t, 90, innerY - 5 * t);
  cairo_curve_to(cr, 94, innerY - 1 * t, 94, innerY + 5 * t, 89, innerY + 6 * t);
  cairo_curve_to(cr, 64, topY + 5 * t, 30, topY + 5 * t, 10, outerY + 2 * t);
  cairo_close_path(cr);
  const Color brow =
      look.id == "afro" ? look.hair : look.hair.darker(look.id == "boy" ? 0.4 : 0.25);
  draw::fillSoft(cr, brow, 1.5);
}

}  // namespace

std::vector<Picture> eyePictures(const CharacterLook& look) {
  const int white = static_cast<int>(layout::kEyeWhitePixels);
  const int pupil = static_cast<int>(layout::kPupilPixels);
  std::vector<Picture> pictures{
      {"white", white, white, drawWhite},
      {"blue", pupil, pupil, [&look](cairo_t* cr, int w, int) { drawPupil(cr, look, w); }},
      {"red", white, white, drawRedEye},
  };
  for (int frame = 0; frame < kLidFrames; ++frame) {
    for (bool sick : {false, true}) {
      pictures.push_back({frameName(sick ? "sickeye" : "eyes", frame), layout::kLidWidth,
                          layout::kLidHeight, [&look, frame, sick](cairo_t* cr, int, int) {
                            drawLid(cr, look, kLidPoses[frame], sick);
                          }});
    }
  }
  for (int frame = 0; frame < kBrowFrames; ++frame) {
    pictures.push_back({frameName("eyebrow", frame), layout::kBrowWidth, layout::kBrowHeight,
                        [&look, frame](cairo_t* cr, int, int) { drawBrow(cr, look, frame); }});
  }
  return pictures;
}

}  // namespace assetgen::character
