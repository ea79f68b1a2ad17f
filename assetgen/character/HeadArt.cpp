/*
 * Draws the pictures of a patient's head from a CharacterLook. headPictures only pairs names and
 * sizes with painters; the painting runs later, when a picture's draw function is called. Face,
 * flush, ears, cheeks and hair are drawn in face units through their FaceLayout placement, so
 * parts on separate canvases meet once assembled, while nose, drop and freckles use the pixels of
 * their own picture. headPath and hairTopPath are shared outlines: the flush is clipped to the
 * first and has the second cut out of it, so changing either outline changes the flush too.
 */
#include "character/HeadArt.h"

#include <cmath>

#include "character/FaceLayout.h"
#include "core/Draw.h"

namespace assetgen::character {

namespace {

using draw::ellipse;
using draw::fillSoft;
using draw::setColor;

// The outline of the hair over the forehead, in face units. Each character has its own cut; the
// face below stays free from the brows down.
void hairTopPath(cairo_t* cr, const std::string& character) {
  // Ids other than "girl" and "boy" take the last branch here, and drawHairTop and drawHairBack
  // choose in the same way.
  if (character == "girl") {
    // Rounded cap with a side-swept fringe.
    cairo_move_to(cr, -128, 20);
    cairo_curve_to(cr, -150, -90, -80, -138, 0, -136);
    cairo_curve_to(cr, 80, -138, 150, -90, 128, 20);
    cairo_curve_to(cr, 118, -30, 100, -58, 70, -62);
    cairo_curve_to(cr, 40, -48, -10, -60, -30, -80);
    cairo_curve_to(cr, -50, -50, -90, -50, -110, -40);
    cairo_curve_to(cr, -122, -20, -126, 0, -128, 20);
  } else if (character == "boy") {
    // Short hair with a spiky tuft on top.
    cairo_move_to(cr, -126, -10);
    cairo_curve_to(cr, -140, -100, -70, -134, -20, -132);
    cairo_line_to(cr, -8, -160);
    cairo_line_to(cr, 10, -132);
    cairo_line_to(cr, 30, -156);
    cairo_line_to(cr, 40, -130);
    cairo_curve_to(cr, 100, -124, 140, -90, 126, -10);
    cairo_curve_to(cr, 118, -50, 100, -66, 80, -70);
    cairo_line_to(cr, 62, -54);
    cairo_line_to(cr, 48, -74);
    cairo_line_to(cr, 22, -58);
    cairo_line_to(cr, 6, -78);
    cairo_line_to(cr, -20, -56);
    cairo_line_to(cr, -40, -76);
    cairo_line_to(cr, -64, -56);
    cairo_line_to(cr, -84, -72);
    cairo_curve_to(cr, -104, -60, -118, -40, -126, -10);
  } else {
    // The afro's curly top; a row of puffs hangs some 20 units below this line.
    cairo_move_to(cr, -134, -10);
    cairo_curve_to(cr, -150, -110, -80, -150, 0, -150);
    cairo_curve_to(cr, 80, -150, 150, -110, 134, -10);
    cairo_curve_to(cr, 120, -50, 90, -72, 60, -74);
    cairo_curve_to(cr, 20, -80, -20, -80, -60, -74);
    cairo_curve_to(cr, -90, -72, -120, -50, -134, -10);
  }
  cairo_close_path(cr);
}

void drawFace(cairo_t* cr, const CharacterLook& look) {
  layout::kFace.apply(cr);
  headPath(cr);
  draw::fillGradient(cr, look.skin.lighter(0.12), look.skin, -100, 100, 3);
  // Soft shade under the fringe and along the jaw gives the head some roundness.
  cairo_save(cr);
  headPath(cr);
  cairo_clip(cr);
  // The ellipse's top is at 150 - 70 = 80 and the chin at 94, so the clip leaves a band at most 14
  // units deep along the jaw.
  ellipse(cr, 0, 150, 150, 70);
  setColor(cr, look.skinShade.withAlpha(0.35));
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawRedFace(cairo_t* cr, const CharacterLook& look) {
  layout::kRedFace.apply(cr);
  cairo_save(cr);
  headPath(cr);
  cairo_clip(cr);
  const Color flush = palette::kRed.mix(look.cheek, 0.3);
  for (double side : {-1.0, 1.0}) {
    // Each glow ends 62 - 58 = 4 units short of the midline, so the two cheek glows do not
    // overlap.
    cairo_pattern_t* glow = cairo_pattern_create_radial(side * 62, 30, 0, side * 62, 30, 58);
    cairo_pattern_add_color_stop_rgba(glow, 0, flush.r, flush.g, flush.b, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, flush.r, flush.g, flush.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
  }
  cairo_pattern_t* brow = cairo_pattern_create_radial(0, -70, 0, 0, -70, 90);
  cairo_pattern_add_color_stop_rgba(brow, 0, flush.r, flush.g, flush.b, 0.6);
  cairo_pattern_add_color_stop_rgba(brow, 1, flush.r, flush.g, flush.b, 0);
  cairo_set_source(cr, brow);
  cairo_paint(cr);
  cairo_pattern_destroy(brow);
  // Ends the clip and also brings back the source from before the glows. DEST_OUT erases by the
  // source's alpha, so the opaque black of a fresh context clears fully, where a glow left as
  // source would clear only in part.
  cairo_restore(cr);
  // The flush lies over the whole face, hair and eyes included: it stays on the skin, or dark
  // hair turns grey under it. The wide stroke covers the puffs and the hair's sway with the gaze.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  hairTopPath(cr, look.id);
  // Half of the 44 falls on each side of the outline, which clears 22 units beyond the hair. The
  // path is preserved so that the fill can clear the inside as well.
  cairo_set_line_width(cr, 44);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // A radius of 27 leaves about 4 units around the eye white, whose radius is 39 * 0.53 * 1.1 =
  // 22.7.
  for (double side : {-1.0, 1.0}) ellipse(cr, side * layout::kEyeX, layout::kEyeY, 27, 27);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void drawEar(cairo_t* cr, const CharacterLook& look) {
  // The ear is fixed in face units and the placement only shifts the canvas over it: for the girl
  // y = -22 becomes pixel row -22 + 35 = 13, and placing the picture at -35 brings it back.
  layout::rightEar(look.id).apply(cr);
  cairo_move_to(cr, 112, -22);
  cairo_curve_to(cr, 150, -40, 168, 10, 150, 38);
  cairo_curve_to(cr, 140, 55, 120, 58, 110, 48);
  cairo_close_path(cr);
  fillSoft(cr, look.skin, 2.5);
  cairo_move_to(cr, 122, -8);
  cairo_curve_to(cr, 146, -18, 152, 18, 138, 32);
  draw::strokeLine(cr, look.skinShade.darker(0.15), 4);
}

void drawCheek(cairo_t* cr, const CharacterLook& look) {
  layout::kRightCheek.apply(cr);
  cairo_pattern_t* blush = cairo_pattern_create_radial(57, 33, 0, 57, 33, 17);
  const Color c = look.cheek;
  cairo_pattern_add_color_stop_rgba(blush, 0, c.r, c.g, c.b, 0.85);
  cairo_pattern_add_color_stop_rgba(blush, 0.6, c.r, c.g, c.b, 0.55);
  cairo_pattern_add_color_stop_rgba(blush, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, blush);
  // The context holds its own reference to the source, so the pattern can be released before the
  // fill.
  cairo_pattern_destroy(blush);
  ellipse(cr, 57, 33, 19, 14);
  cairo_fill(cr);
}

void drawHairTop(cairo_t* cr, const CharacterLook& look) {
  layout::kHairTop.apply(cr);
  const Color hair = look.hair;
  hairTopPath(cr, look.id);
  if (look.id == "girl") {
    draw::fillGradient(cr, hair.lighter(0.15), hair, -136, 20, 3);
    ellipse(cr, 80, -112, 26, 18);  // the bow
    fillSoft(cr, look.shirt, 2.5);
    ellipse(cr, 126, -104, 26, 18);
    fillSoft(cr, look.shirt, 2.5);
    ellipse(cr, 103, -108, 10, 10);
    fillSoft(cr, look.shirt.darker(0.1), 2.5);
  } else if (look.id == "boy") {
    draw::fillGradient(cr, hair.lighter(0.2), hair.darker(0.05), -150, -10, 3);
  } else {
    fillSoft(cr, hair, 3);
    for (int i = 0; i < 9; ++i) {
      // Nine puffs from x = -112 to 112. The sine moves them by at most 6, so their ellipses end
      // no lower than -76 + 6 + 15 = -55. Larger puffs would need a wider stroke in drawRedFace.
      const double x = -112 + i * 28;
      const double y = -76 - 6 * std::sin(i * 1.3);
      ellipse(cr, x, y, 18, 15);
      fillSoft(cr, hair.lighter(0.08), 2);
    }
    for (int i = 0; i < 12; ++i) {
      // The angles run from 1.1 to 1.9 pi, the upper arc since y grows downwards; dividing by 11
      // puts the twelfth curl exactly at the end.
      const double a = M_PI * (1.1 + 0.8 * i / 11.0);
      cairo_arc(cr, 92 * std::cos(a), -40 + 92 * std::sin(a) * 1.05, 7, 0, 2 * M_PI);
      setColor(cr, hair.lighter(0.2));
      cairo_fill(cr);
    }
  }
}

// Hair behind the head and body: pigtails, a round back of the head, a big afro.
void drawHairBack(cairo_t* cr, const CharacterLook& look) {
  layout::kHairBack.apply(cr);
  const Color hair = look.hair.darker(0.08);
  if (look.id == "girl") {
    ellipse(cr, 0, -20, 140, 120);
    fillSoft(cr, hair, 3);
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, side * 110, -20);
      cairo_curve_to(cr, side * 175, 20, side * 160, 130, side * 130, 200);
      cairo_curve_to(cr, side * 120, 140, side * 100, 80, side * 90, 40);
      cairo_close_path(cr);
      fillSoft(cr, hair, 3);
      ellipse(cr, side * 128, 0, 16, 12);
      fillSoft(cr, look.shirt, 2.5);
    }
  } else if (look.id == "boy") {
    ellipse(cr, 0, -30, 130, 112);
    fillSoft(cr, hair, 3);
  } else {
    ellipse(cr, 0, -35, 158, 138);
    fillSoft(cr, hair, 3);
    for (int i = 0; i < 18; ++i) {
      const double a = 2 * M_PI * i / 18;
      // The ring nearly fills the canvas, which covers x from -180 to 180 and starts at y = -178:
      // the puffs reach 145 + 22 = 167 sideways and at most -35 - 122 - 20 = -177 upwards. Larger
      // ones would be cut off.
      ellipse(cr, 145 * std::cos(a), -35 + 122 * std::sin(a), 22, 20);
      fillSoft(cr, hair, 2);
    }
  }
}

// The swollen cheek: skin bulging on the cheek below the eye and beside the mouth, sore and red in
// the middle, inside the jaw line but for a little bulge past it.
void drawBigCheek(cairo_t* cr, const CharacterLook& look) {
  layout::kBigCheek.apply(cr);
  constexpr double kX = -66, kY = 49, kRx = 38, kRy = 28;
  ellipse(cr, kX, kY, kRx, kRy);
  draw::fillSoft(cr, look.skin, 3);
  cairo_pattern_t* ache = cairo_pattern_create_radial(kX - 3, kY + 3, 0, kX - 3, kY + 3, kRy);
  const Color red = palette::kRed.mix(look.cheek, 0.3);
  cairo_pattern_add_color_stop_rgba(ache, 0, red.r, red.g, red.b, 0.6);
  cairo_pattern_add_color_stop_rgba(ache, 1, red.r, red.g, red.b, 0);
  cairo_set_source(cr, ache);
  cairo_pattern_destroy(ache);
  // Two units smaller than the skin ellipse, so the red keeps off its edge.
  ellipse(cr, kX, kY, kRx - 2, kRy - 2);
  cairo_fill(cr);
  draw::shine(cr, kX - 16, kY - 13, 8, 5, 0.45);
}

void nosePath(cairo_t* cr, const std::string& character, double grow) {
  // Works in pixels of the nose picture, with no placement applied. The girl's centre is 24 - 8 =
  // 16; grown by 1.08 her half height is 15.12, so her red nose starts at 0.88, just inside the
  // picture.
  const double cy = layout::nostrilY(character) - 8;
  const double rx = (character == "girl" ? 20 : 27) * grow;
  const double ry = (character == "girl" ? 14 : 18) * grow;
  ellipse(cr, 35, cy, rx, ry);
}

void drawNostrils(cairo_t* cr, const CharacterLook& look) {
  const double y = layout::nostrilY(look.id);
  // The runny-nose drops of the code hang from these.
  const double dx = look.id == "girl" ? 14 : 20;
  for (double side : {-1.0, 1.0}) {
    ellipse(cr, 35 + side * dx, y, 3.5, 2.5);
    setColor(cr, look.skinShade.darker(0.35));
    cairo_fill(cr);
  }
}

void drawNose(cairo_t* cr, const CharacterLook& look) {
  nosePath(cr, look.id, 1);
  draw::fillRound(cr, look.skin.mix(look.skinShade, 0.5), 31, layout::nostrilY(look.id) - 14, 24,
                  2.5);
  drawNostrils(cr, look);
  draw::shine(cr, 30, layout::nostrilY(look.id) - 15, 5, 3.5, 0.5);
}

void drawSickNose(cairo_t* cr, const CharacterLook& look, bool upperHalfOnly) {
  if (upperHalfOnly) {
    // Keeps the rows down to one above the nostril centre, 23 for the girl and 39 otherwise.
    // Painted over the drop at the same place and scale as the full red nose, this half hides the
    // drop's top.
    cairo_rectangle(cr, 0, 0, layout::kNoseSide, layout::nostrilY(look.id) - 1);
    cairo_clip(cr);
  }
  nosePath(cr, look.id, 1.08);
  const Color red = palette::kRed.mix(look.skin, 0.2);
  draw::fillRound(cr, red, 31, layout::nostrilY(look.id) - 14, 26, 2.5);
  drawNostrils(cr, look);
  draw::shine(cr, 30, layout::nostrilY(look.id) - 15, 5, 3.5, 0.6);
}

void drawDrop(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w / 2, 1);
  // At 26 x 44 the tip is at (13, 1) and the widest part at y = 31.7, from x = 1 to 25, which
  // leaves a pixel of margin.
  cairo_curve_to(cr, w * 0.6, h * 0.4, w - 1, h * 0.55, w - 1, h * 0.72);
  cairo_curve_to(cr, w - 1, h - 1, 1, h - 1, 1, h * 0.72);
  cairo_curve_to(cr, 1, h * 0.55, w * 0.4, h * 0.4, w / 2, 1);
  cairo_close_path(cr);
  fillSoft(cr, palette::kMucus.mix(palette::kGlass, 0.3), 1.5);
  draw::shine(cr, w * 0.38, h * 0.7, w * 0.12, h * 0.1, 0.7);
}

void drawFreckles(cairo_t* cr, const CharacterLook& look) {
  const double dots[][2] = {{12, 22}, {22, 14}, {30, 26},  {40, 17}, {80, 17},
                            {90, 26}, {98, 14}, {108, 22}, {18, 30}, {102, 30}};
  // The dots mirror about x = 60 (12 and 108, 40 and 80), so moving one means moving its partner.
  for (const auto& d : dots) {
    ellipse(cr, d[0], d[1], 3.2, 2.8);
    setColor(cr, look.hair.darker(0.1).withAlpha(0.7));
    cairo_fill(cr);
  }
}

Picture picture(const char* name, int w, int h, const CharacterLook& look,
                void (*paint)(cairo_t*, const CharacterLook&)) {
  // Captures the look by reference and the painter by value: the CharacterLook must still exist
  // whenever the picture is drawn.
  return {name, w, h, [&look, paint](cairo_t* cr, int, int) { paint(cr, look); }};
}

}  // namespace

// The tangents are vertical at x = 120 and -120 and horizontal at the top, -106, and the chin, 94,
// so the four curves join without a corner. It only adds the path; the caller sets the space and
// paints.
void headPath(cairo_t* cr) {
  cairo_move_to(cr, 0, -106);
  cairo_curve_to(cr, 72, -106, 120, -72, 120, -8);
  cairo_curve_to(cr, 120, 52, 72, 94, 0, 94);
  cairo_curve_to(cr, -72, 94, -120, 52, -120, -8);
  cairo_curve_to(cr, -120, -72, -72, -106, 0, -106);
  cairo_close_path(cr);
}

// The sizes must agree with the pivots in FaceLayout: "redface" is 260 x 280 for a pivot of (130,
// 140), "hair_top2" 480 x 640 for (240, 320). The freckles are listed for whatever character,
// though the preview places them on the girl only.
std::vector<Picture> headPictures(const CharacterLook& look) {
  const int side = layout::kNoseSide;
  return {
      picture("face2", layout::kFaceWidth, layout::kFaceHeight, look, drawFace),
      picture("redface", 260, 280, look, drawRedFace),
      picture("ausis", 90, 130, look, drawEar),
      picture("cheek", 100, 60, look, drawCheek),
      picture("hair_top2", 480, 640, look, drawHairTop),
      picture("hair_back", 360, 420, look, drawHairBack),
      picture("big_cheek", 240, 290, look, drawBigCheek),
      picture("nose", side, side, look, drawNose),
      picture("nose_sick", side, side, look,
              [](cairo_t* cr, const CharacterLook& l) { drawSickNose(cr, l, false); }),
      picture("nose_sick_up", side, side, look,
              [](cairo_t* cr, const CharacterLook& l) { drawSickNose(cr, l, true); }),
      {"nose_drop2", 26, 44, [](cairo_t* cr, int w, int h) { drawDrop(cr, w, h); }},
      picture("starzdanos", 120, 40, look, drawFreckles),
  };
}

}  // namespace assetgen::character
