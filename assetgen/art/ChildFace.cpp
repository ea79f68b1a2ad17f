/*
 * Draws a cartoon child's head and shoulders in layers. Positions and sizes are multiples of the
 * head radius r around (cx, cy), so a portrait scales as one piece. drawChildFace paints from back
 * to front: back hair, ears, head, features, front hair. The look supplies the colours, and its id
 * picks the hair style. A caller that wants both parts draws the shoulders first, so that the head
 * covers the top of the neck.
 */
#include "art/ChildFace.h"

#include <cmath>

#include "core/Draw.h"

namespace assetgen::art {

namespace {

using namespace draw;

// Only "afro" and "girl" have hair behind the head; for another id nothing is drawn here, and
// hairFront supplies all the hair.
void hairBack(cairo_t* cr, double cx, double cy, double r, const CharacterLook& look) {
  if (look.id == "afro") {
    for (int i = 0; i < 12; ++i) {
      // The angle runs from pi at i = 0 to 2 pi at i = 11. As y grows downward, that is the upper
      // half of the circle, from the left ear over the top to the right.
      const double angle = M_PI + i * M_PI / 11;
      ellipse(cr, cx + std::cos(angle) * r * 1.05, cy - r * 0.1 + std::sin(angle) * r * 1.0,
              r * 0.42, r * 0.42);
    }
    // Joins the curls' path, so that one fill covers the whole mass of hair.
    ellipse(cr, cx, cy - r * 0.25, r * 1.2, r * 1.05);
    fillSoft(cr, look.hair, r * 0.03);
  } else if (look.id == "girl") {
    for (int side : {-1, 1}) {  // pigtails
      ellipse(cr, cx + side * r * 1.12, cy + r * 0.15, r * 0.32, r * 0.5);
      fillSoft(cr, look.hair, r * 0.03);
      ellipse(cr, cx + side * r * 0.95, cy - r * 0.25, r * 0.12, r * 0.12);
      fillSoft(cr, palette::kPink, r * 0.02);
    }
    ellipse(cr, cx, cy - r * 0.1, r * 1.05, r * 1.02);
    fillSoft(cr, look.hair, r * 0.03);
  }
}

// Ids other than "boy" share the fringe. Both branches leave one closed path for the common fill
// below.
void hairFront(cairo_t* cr, double cx, double cy, double r, const CharacterLook& look) {
  if (look.id == "boy") {
    cairo_move_to(cr, cx - r * 1.0, cy - r * 0.05);
    for (int i = 0; i <= 6; ++i) {
      const double x = cx - r + i * r / 3;
      // Seven spikes, r / 3 apart, with tips alternating between 0.95 r and 1.15 r above the
      // centre and gaps at 0.55 r.
      cairo_line_to(cr, x - r * 0.12, cy - r * (0.95 + 0.2 * (i % 2)));
      cairo_line_to(cr, x + r * 0.1, cy - r * 0.55);
    }
    cairo_curve_to(cr, cx + r * 1.1, cy - r * 0.5, cx + r * 1.05, cy - r * 1.15, cx, cy - r * 1.12);
    cairo_curve_to(cr, cx - r * 1.05, cy - r * 1.15, cx - r * 1.1, cy - r * 0.5, cx - r,
                   cy - r * 0.05);
    cairo_close_path(cr);
  } else {
    // A rounded fringe over the forehead.
    cairo_move_to(cr, cx - r * 0.98, cy - r * 0.1);
    cairo_curve_to(cr, cx - r * 1.05, cy - r * 1.2, cx + r * 1.05, cy - r * 1.2, cx + r * 0.98,
                   cy - r * 0.1);
    cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.65, cx + r * 0.1, cy - r * 0.55, cx - r * 0.1,
                   cy - r * 0.7);
    cairo_curve_to(cr, cx - r * 0.4, cy - r * 0.45, cx - r * 0.8, cy - r * 0.5, cx - r * 0.98,
                   cy - r * 0.1);
    cairo_close_path(cr);
  }
  fillSoft(cr, look.hair, r * 0.03);
  shine(cr, cx - r * 0.35, cy - r * 0.85, r * 0.25, r * 0.08, 0.3);
}

void features(cairo_t* cr, double cx, double cy, double r, const CharacterLook& look) {
  for (int side : {-1, 1}) {
    ellipse(cr, cx + side * r * 0.36, cy + r * 0.02, r * 0.17, r * 0.2);
    fillSoft(cr, palette::kWhite, r * 0.025);
    // Iris and pupil sit 0.02 r nearer the nose than the white. The order matters: each later
    // ellipse lies on top of the larger one before it.
    ellipse(cr, cx + side * r * 0.34, cy + r * 0.05, r * 0.11, r * 0.13);
    setColor(cr, look.eye);
    cairo_fill(cr);
    ellipse(cr, cx + side * r * 0.34, cy + r * 0.06, r * 0.06, r * 0.07);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    shine(cr, cx + side * r * 0.31, cy + r * 0.0, r * 0.035, r * 0.035, 0.95);
    ellipse(cr, cx + side * r * 0.55, cy + r * 0.38, r * 0.15, r * 0.09);
    setColor(cr, look.cheek.withAlpha(0.6));
    cairo_fill(cr);
  }
  ellipse(cr, cx, cy + r * 0.28, r * 0.08, r * 0.06);
  setColor(cr, look.skinShade);
  cairo_fill(cr);
  cairo_move_to(cr, cx - r * 0.3, cy + r * 0.45);
  cairo_curve_to(cr, cx - r * 0.15, cy + r * 0.72, cx + r * 0.15, cy + r * 0.72, cx + r * 0.3,
                 cy + r * 0.45);
  // Closing the path draws the straight upper lip between the mouth's corners.
  cairo_close_path(cr);
  fillSoft(cr, palette::kMouth, r * 0.03);
}

}  // namespace

void drawChildFace(cairo_t* cr, double cx, double cy, double r, const CharacterLook& look) {
  hairBack(cr, cx, cy, r, look);
  // The ears reach out to 1.13 r; the head, drawn next, hides their inner halves.
  for (int side : {-1, 1}) {
    ellipse(cr, cx + side * r * 0.95, cy + r * 0.1, r * 0.18, r * 0.24);
    fillSoft(cr, look.skin, r * 0.03);
  }
  ellipse(cr, cx, cy, r * 0.95, r);
  fillRound(cr, look.skin, cx - r * 0.3, cy - r * 0.3, r * 1.3, r * 0.03);
  features(cr, cx, cy, r, look);
  hairFront(cr, cx, cy, r, look);
}

void drawShoulders(cairo_t* cr, double cx, double cy, double r, const CharacterLook& look) {
  // The neck spans 0.65 r to 1.25 r below the centre. The shirt, which starts at 1.05 r, covers
  // its lower end.
  ellipse(cr, cx, cy + r * 0.95, r * 0.3, r * 0.3);
  fillSoft(cr, look.skinShade, r * 0.03);
  roundedRect(cr, cx - r * 1.25, cy + r * 1.05, r * 2.5, r * 1.4, r * 0.55);
  fillSoft(cr, look.shirt, r * 0.04);
  cairo_move_to(cr, cx - r * 0.35, cy + r * 1.05);
  cairo_line_to(cr, cx, cy + r * 1.4);
  cairo_line_to(cr, cx + r * 0.35, cy + r * 1.05);
  strokeLine(cr, look.trim, r * 0.12);
}

}  // namespace assetgen::art
