/*
 * Draws the patient's mouths, one picture for each listed expression and a run of frames with
 * chattering teeth. mouthPictures derives the colours once and gives each picture a function that
 * calls paint or paintTremor when it is drawn. paint chooses by name and builds the mouth from
 * line, open, oval and dimples, or from curves of its own. The functions hold a copy of the
 * colours, so the CharacterLook need not outlive the pictures.
 */
#include "character/MouthArt.h"

#include <cmath>
#include <cstdio>

#include "core/Draw.h"

// Mouths are 120 x 80 pictures centred on the mouth; the face shows them at about two thirds.
namespace assetgen::character {

namespace {

using draw::ellipse;
using draw::setColor;

constexpr int kWidth = 120;
constexpr int kHeight = 80;
// Shapes are placed by offsets from the centre, (60, 40); y grows downwards, so a negative offset
// raises.
constexpr double kCx = kWidth / 2.0;
constexpr double kCy = kHeight / 2.0;

struct Ink {
  Color lip;
  Color inside;
  Color tongue;
};

// Only the lip colour follows the character's skin; inside and tongue are the same for everyone.
Ink inkFor(const CharacterLook& look) {
  return {look.skinShade.darker(0.55).mix(palette::kMouth, 0.4), palette::kMouth,
          palette::kPink.mix(palette::kRed, 0.25)};
}

// A closed mouth: one curved line; `bend` > 0 smiles, < 0 frowns; `tilt` lifts the right end.
void line(cairo_t* cr, const Ink& ink, double half, double bend, double tilt = 0, double dy = 0) {
  const double y = kCy + dy;
  cairo_move_to(cr, kCx - half, y + tilt);
  // Both inner control points lie at y + bend, so the middle of the curve reaches three quarters
  // of the bend. For "liudna" (bend -12, dy 6) the ends are at 46 and the middle at 46 - 9 = 37.
  cairo_curve_to(cr, kCx - half * 0.4, y + bend, kCx + half * 0.4, y + bend, kCx + half, y - tilt);
  draw::strokeLine(cr, ink.lip, 4.5);
}

// An open mouth from a top and a bottom curve (offsets from the centre line at the middle).
void open(cairo_t* cr, const Ink& ink, double half, double top, double bottom, double corner = 0,
          bool teeth = false, bool tongue = true) {
  // top and bottom place control points, which the lips approach but do not reach: for "sypsena"
  // (top 0, bottom 38, corner 10) the corners are at 30 and the middle opens from 37.5 to 66.
  // cairo_fill and cairo_clip use up the path, so it is built anew for each step.
  auto path = [&] {
    cairo_move_to(cr, kCx - half, kCy - corner);
    cairo_curve_to(cr, kCx - half * 0.5, kCy + top, kCx + half * 0.5, kCy + top, kCx + half,
                   kCy - corner);
    cairo_curve_to(cr, kCx + half * 0.6, kCy + bottom, kCx - half * 0.6, kCy + bottom, kCx - half,
                   kCy - corner);
    cairo_close_path(cr);
  };
  path();
  setColor(cr, ink.inside);
  cairo_fill(cr);
  cairo_save(cr);
  path();
  cairo_clip(cr);
  if (teeth) {
    // The block starts above the lip and the clip trims it to the lip's curve: with top 0 it spans
    // 28 to 46, of which "sypsena" shows the part below 37.5 at the middle.
    draw::roundedRect(cr, kCx - half * 0.75, kCy + top - 12, half * 1.5, 18, 5);
    setColor(cr, palette::kTooth);
    cairo_fill(cr);
  }
  if (tongue) {
    ellipse(cr, kCx + half * 0.1, kCy + bottom + 2, half * 0.6, (bottom - top) * 0.35 + 4);
    setColor(cr, ink.tongue);
    cairo_fill(cr);
  }
  // The clip must end before the outline, or the outer half of the stroke would be lost.
  cairo_restore(cr);
  path();
  draw::strokeLine(cr, ink.lip, 4);
}

void oval(cairo_t* cr, const Ink& ink, double rx, double ry, double dx = 0, double dy = 0,
          bool tongue = true) {
  ellipse(cr, kCx + dx, kCy + dy, rx, ry);
  setColor(cr, ink.inside);
  cairo_fill(cr);
  if (tongue) {
    cairo_save(cr);
    ellipse(cr, kCx + dx, kCy + dy, rx, ry);
    cairo_clip(cr);
    // With ry 24 the tongue spans 47.2 to 71.2, and the clip cuts it at the mouth's lower edge,
    // 64.
    ellipse(cr, kCx + dx, kCy + dy + ry * 0.8, rx * 0.75, ry * 0.5);
    setColor(cr, ink.tongue);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  ellipse(cr, kCx + dx, kCy + dy, rx, ry);
  draw::strokeLine(cr, ink.lip, 4);
}

void dimples(cairo_t* cr, const Ink& ink, double half, double lift) {
  for (double side : {-1.0, 1.0}) {
    // Small brackets just outside the corners. The open smiles pass their corner value as lift, so
    // the brackets sit level with the raised corners.
    cairo_move_to(cr, kCx + side * (half + 2), kCy - lift - 5);
    cairo_curve_to(cr, kCx + side * (half + 7), kCy - lift - 2, kCx + side * (half + 7),
                   kCy - lift + 3, kCx + side * (half + 3), kCy - lift + 6);
    draw::strokeLine(cr, ink.lip, 3);
  }
}

// The mouth of each expression.
void paint(cairo_t* cr, const std::string& name, const Ink& ink) {
  // A name without a branch draws nothing and leaves the picture transparent with no error, so the
  // names here and in mouthPictures must match.
  if (name == "neutrali") {
    line(cr, ink, 22, 5);
  } else if (name == "liudna") {
    line(cr, ink, 26, -12, 0, 6);
  } else if (name == "suglumus") {
    cairo_move_to(cr, kCx - 26, kCy + 4);
    // The control points on both sides of the join lie on one line, so the two curves form a
    // smooth wave.
    cairo_curve_to(cr, kCx - 14, kCy - 6, kCx - 4, kCy + 10, kCx + 6, kCy);
    cairo_curve_to(cr, kCx + 14, kCy - 8, kCx + 22, kCy + 2, kCx + 28, kCy - 4);
    draw::strokeLine(cr, ink.lip, 4.5);
  } else if (name == "sypsena_nustebusi") {
    open(cr, ink, 30, -4, 30, 8, true);
  } else if (name == "sypsena") {
    open(cr, ink, 40, 0, 38, 10, true);
    dimples(cr, ink, 40, 10);
  } else if (name == "krapsto_ausi") {
    open(cr, ink, 26, 2, 14, 0, true, false);
    cairo_move_to(cr, kCx + 24, kCy);
    cairo_line_to(cr, kCx + 32, kCy - 8);
    draw::strokeLine(cr, ink.lip, 4);
  } else if (name == "drink") {
    oval(cr, ink, 11, 9, 0, 0, false);
  } else if (name == "nustebusi") {
    oval(cr, ink, 17, 24);
  } else if (name == "nustebusi_teigiamai") {
    oval(cr, ink, 22, 20);
    dimples(cr, ink, 22, 2);
  } else if (name == "sypsosi") {
    line(cr, ink, 32, 16, 4);
    dimples(cr, ink, 32, 4);
  } else if (name == "sypsosi2") {
    open(cr, ink, 32, 4, 22, 6, true, false);
    dimples(cr, ink, 32, 6);
  } else if (name == "sypsosi_po_veiksmo") {
    open(cr, ink, 34, 2, 28, 8, false);
    dimples(cr, ink, 34, 8);
  } else if (name == "oi") {
    oval(cr, ink, 12, 14);
  } else if (name == "ups") {
    open(cr, ink, 34, -8, 12, 0, true, false);
  } else if (name == "auch") {
    // Clenched teeth in a wide wince.
    draw::roundedRect(cr, kCx - 34, kCy - 12, 68, 24, 10);
    setColor(cr, palette::kTooth);
    cairo_fill_preserve(cr);
    draw::strokeLine(cr, ink.lip, 4);
    cairo_move_to(cr, kCx - 32, kCy);
    cairo_line_to(cr, kCx + 32, kCy);
    for (int i = -2; i <= 2; ++i) {
      cairo_move_to(cr, kCx + i * 12, kCy - 11);
      cairo_line_to(cr, kCx + i * 12, kCy + 11);
    }
    // The centre line and the five gaps are one path, so the translucent stroke does not get
    // darker where they cross.
    draw::strokeLine(cr, ink.lip.withAlpha(0.6), 2);
  } else if (name == "eue") {
    // Wavy "yuck" with the tongue out.
    ellipse(cr, kCx + 8, kCy + 12, 11, 13);
    // The tongue is filled first so that the lip line runs across it.
    draw::fillSoft(cr, ink.tongue, 3);
    cairo_move_to(cr, kCx - 30, kCy + 2);
    cairo_curve_to(cr, kCx - 18, kCy - 8, kCx - 8, kCy + 10, kCx + 4, kCy);
    cairo_curve_to(cr, kCx + 14, kCy - 8, kCx + 24, kCy + 6, kCx + 30, kCy - 2);
    draw::strokeLine(cr, ink.lip, 4.5);
  } else if (name == "nustebusi2") {
    oval(cr, ink, 10, 12, 8, 0);
  } else if (name == "nepatenkinta") {
    line(cr, ink, 24, -8, 0, 4);
    cairo_move_to(cr, kCx - 12, kCy + 12);
    cairo_curve_to(cr, kCx - 4, kCy + 16, kCx + 4, kCy + 16, kCx + 12, kCy + 12);
    draw::strokeLine(cr, ink.lip.withAlpha(0.7), 3);
  } else if (name == "hmm") {
    line(cr, ink, 20, 0, 5, 2);
    cairo_move_to(cr, kCx + 18, kCy - 8);
    cairo_line_to(cr, kCx + 24, kCy - 2);
    draw::strokeLine(cr, ink.lip, 3.5);
  } else if (name == "verkia") {
    // Wide crying mouth, corners down.
    cairo_move_to(cr, kCx - 34, kCy + 16);
    // At the middle the upper edge rises to 24.5 and the lower one to 48.5 while the corners stay
    // at 56, which turns them down.
    cairo_curve_to(cr, kCx - 24, kCy - 26, kCx + 24, kCy - 26, kCx + 34, kCy + 16);
    cairo_curve_to(cr, kCx + 14, kCy + 6, kCx - 14, kCy + 6, kCx - 34, kCy + 16);
    cairo_close_path(cr);
    setColor(cr, ink.inside);
    cairo_fill_preserve(cr);
    draw::strokeLine(cr, ink.lip, 4);
    ellipse(cr, kCx, kCy + 6, 12, 5);
    setColor(cr, ink.tongue);
    cairo_fill(cr);
  }
}

// Chattering teeth: the jaw shakes a little from frame to frame.
void paintTremor(cairo_t* cr, const Ink& ink, int frame) {
  // frame indexes this table with no range check, so kTremorFrames must not exceed its 4 entries.
  static constexpr double shake[][2] = {{0, 0}, {-3, 2}, {2, -1}, {3, 2}};
  cairo_translate(cr, shake[frame][0], shake[frame][1]);
  // Odd frames drop the jaw by 4: the opening grows from 20 to 24 and the lower teeth move from 42
  // to 46, which keeps them 2 units above the bottom edge.
  draw::roundedRect(cr, kCx - 30, kCy - 10, 60, 20 + (frame % 2) * 4, 8);
  setColor(cr, ink.inside);
  cairo_fill_preserve(cr);
  draw::strokeLine(cr, ink.lip, 4);
  draw::roundedRect(cr, kCx - 26, kCy - 8, 52, 7, 3);
  draw::roundedRect(cr, kCx - 26, kCy + 2 + (frame % 2) * 4, 52, 6, 3);
  setColor(cr, palette::kTooth);
  cairo_fill(cr);
}

}  // namespace

std::vector<Picture> mouthPictures(const CharacterLook& look) {
  static const char* const names[] = {"liudna",
                                      "suglumus",
                                      "sypsena_nustebusi",
                                      "sypsena",
                                      "krapsto_ausi",
                                      "drink",
                                      "nustebusi",
                                      "nustebusi_teigiamai",
                                      "sypsosi",
                                      "sypsosi2",
                                      "sypsosi_po_veiksmo",
                                      "oi",
                                      "ups",
                                      "auch",
                                      "eue",
                                      "nustebusi2",
                                      "nepatenkinta",
                                      "hmm",
                                      "verkia",
                                      "neutrali"};
  const Ink ink = inkFor(look);
  std::vector<Picture> pictures;
  for (const char* name : names) {
    pictures.push_back(
        {name, kWidth, kHeight, [ink, name](cairo_t* cr, int, int) { paint(cr, name, ink); }});
  }
  for (int frame = 0; frame < kTremorFrames; ++frame) {
    char frameName[16];
    // Frames count from 0 but their names from 1: the first is "tremor0001".
    std::snprintf(frameName, sizeof frameName, "tremor%04d", frame + 1);
    pictures.push_back({frameName, kWidth, kHeight,
                        [ink, frame](cairo_t* cr, int, int) { paintTremor(cr, ink, frame); }});
  }
  return pictures;
}

}  // namespace assetgen::character
