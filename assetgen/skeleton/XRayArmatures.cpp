/*
 * Defines four armatures, each with its pictures, its parts in drawing order from back to front,
 * and its clips. Pictures are drawing callbacks that run later, when something renders them. Key
 * lists are filled by part index, so reordering the parts means reordering the pushes too. A key's
 * frame count is the time spent moving from its pose to the next, and the last key moves back
 * towards the first. For that reason the loops are laid out to close without a jump.
 */
#include <cmath>

#include "core/Draw.h"
#include "core/Palette.h"
#include "skeleton/Armatures.h"

// The armatures seen through the X-ray window: the pulsing pain spot, the breathing rib cage,
// the skull pulling faces and the dancing leg. Pale bones on a transparent ground, as the window
// shows them over the dark skeleton picture.
namespace assetgen::skeleton {

namespace {

using namespace assetgen::palette;

constexpr Color kBone = Color::rgb(0xE8F4FF);
constexpr Color kLung = Color::rgb(0x9FD3FF, 0.45);

// Takes its arguments in Pose's own order, with rotation before the scales: at(0, 0, 0, 0.8, 0.8,
// 0.7) is an unrotated pose at 80 % size and alpha 0.7.
Pose at(double x, double y, double rotation = 0, double scaleX = 1, double scaleY = 1,
        double alpha = 1) {
  return {x, y, rotation, scaleX, scaleY, alpha};
}

void boneStroke(cairo_t* cr, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Stroking uses up the current path, so a copy is kept for the second pass. The first pass is 4
  // px wider and darker, which leaves a 2 px rim on each side: a width of 12 gives a dark line of
  // 16 under a pale one of 12. The caller must have built a path, and none is left afterwards.
  cairo_path_t* path = cairo_copy_path(cr);
  draw::setColor(cr, kBone.darker(0.3));
  cairo_set_line_width(cr, width + 4);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  draw::setColor(cr, kBone);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A long bone along +y from the pivot at the top, knobbed at both ends.
Texture limbBone(const std::string& name, int length, int width) {
  // Length and width are captured by value because the callback runs after this function has
  // returned.
  Picture picture{name, width + 24, length + 24, [length, width](cairo_t* cr, int w, int) {
                    const double cx = w / 2.0;
                    cairo_move_to(cr, cx, 12);
                    cairo_line_to(cr, cx, 12 + length);
                    boneStroke(cr, width * 0.55);
                    for (double y : {12.0, 12.0 + length}) {
                      draw::ellipse(cr, cx, y, width * 0.5, width * 0.38);
                      draw::fillSoft(cr, kBone, 2);
                    }
                  }};
  // The pivot is the centre of the upper knob, and the lower knob is exactly length below it, so
  // the next bone can be attached at that distance. A shin of 190 by 30 gives a 54 by 214 picture
  // with its pivot at (27, 12) and the lower knob at y 202.
  return {picture, (width + 24) / 2.0, 12};
}

ArmatureDef spot() {
  Picture glow{"spot_glow", 120, 120, [](cairo_t* cr, int w, int h) {
                 cairo_pattern_t* p =
                     cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
                 cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.35, 0.3, 0.95);
                 cairo_pattern_add_color_stop_rgba(p, 0.5, 0.95, 0.2, 0.2, 0.6);
                 // The last stop is fully transparent at the radius of 60, so painting the whole
                 // square shows no edge.
                 cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.1, 0.1, 0);
                 cairo_set_source(cr, p);
                 cairo_paint(cr);
                 // The context keeps its own reference to the pattern, so only ours is released
                 // here.
                 cairo_pattern_destroy(p);
               }};
  Picture ring{"spot_ring", 120, 120, [](cairo_t* cr, int w, int h) {
                 draw::ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6);
                 draw::strokeLine(cr, kRed.lighter(0.2), 6);
               }};
  ArmatureDef armature{
      "Spot", {{"glow", "spot_glow"}, {"ring", "spot_ring"}}, {}, {{glow, 60, 60}, {ring, 60, 60}}};
  // The glow swells for 12 frames and shrinks for 12. The ring grows from 0.5 to 1.5 while fading
  // out over 20 frames, shrinks back unseen in 3, and fades in again at its small size in the last
  // one. Without the two transparent keys it would be seen shrinking.
  armature.clips.push_back({"pain_loop",
                            0,
                            {{{12, at(0, 0, 0, 0.8, 0.8, 0.7)}, {12, at(0, 0, 0, 1.15, 1.15, 1)}},
                             {{20, at(0, 0, 0, 0.5, 0.5, 1)},
                              {3, at(0, 0, 0, 1.5, 1.5, 0)},
                              {1, at(0, 0, 0, 0.5, 0.5, 0)}}}});
  return armature;
}

ArmatureDef ribs() {
  Picture cage{"sonk_ribs", 600, 450, [](cairo_t* cr, int w, int) {
                 const double cx = w / 2.0;
                 for (int i = 0; i < 7; ++i) {
                   const double y = 70 + i * 48;
                   // The sine makes the middle ribs widest: the first spreads about 171 px, the
                   // fourth and fifth about 209 and the last about 189.
                   const double spread = 150 + 60 * std::sin(M_PI * (i + 1) / 9);
                   for (double side : {-1.0, 1.0}) {
                     cairo_move_to(cr, cx + side * 14, y);
                     cairo_curve_to(cr, cx + side * spread, y - 40, cx + side * (spread + 40),
                                    y + 30, cx + side * spread * 0.8, y + 50);
                     boneStroke(cr, 12);
                   }
                 }
                 cairo_move_to(cr, cx - 120, 40);
                 cairo_curve_to(cr, cx - 60, 20, cx + 60, 20, cx + 120, 40);
                 boneStroke(cr, 14);
               }};
  Picture spine{"sonk_spine", 60, 440, [](cairo_t* cr, int w, int h) {
                  // Eleven blocks share the height less a 6 px margin at each end: one every 38.9
                  // px, each 32.9 tall, which leaves gaps of 6.
                  for (int i = 0; i < 11; ++i) {
                    draw::roundedRect(cr, w / 2.0 - 16, 6 + i * (h - 12) / 11.0, 32,
                                      (h - 12) / 11.0 - 6, 8);
                    draw::fillSoft(cr, kBone, 2);
                  }
                }};
  Picture lung{"sonk_lung", 200, 300, [](cairo_t* cr, int w, int h) {
                 // The left lung; its pivot is the top of the inner edge, where the airway enters.
                 cairo_move_to(cr, w - 10, 20);
                 cairo_curve_to(cr, w * 0.3, 0, 6, h * 0.4, 14, h - 20);
                 cairo_curve_to(cr, w * 0.4, h - 4, w * 0.8, h - 30, w - 10, h * 0.6);
                 cairo_close_path(cr);
                 draw::setColor(cr, kLung);
                 // Keeps the path so that the same outline can be stroked afterwards.
                 cairo_fill_preserve(cr);
                 draw::setColor(cr, kLung.lighter(0.4).withAlpha(0.8));
                 cairo_set_line_width(cr, 3);
                 cairo_stroke(cr);
               }};
  ArmatureDef armature{"Sonkauliai",
                       {{"lung_left", "sonk_lung"},
                        {"lung_right", "sonk_lung"},
                        {"spine", "sonk_spine"},
                        {"ribs", "sonk_ribs"}},
                       {},
                       {{lung, 190, 20}, {spine, 30, 220}, {cage, 300, 225}}};
  // Breathe in and out: the lungs swell outwards and down, the cage lifts and widens a little.
  auto phase = [](double in) {
    // Returns the poses in part order for a breath between 0 (out) and 1 (in). At 1 the left lung
    // has scales 1.1 and 1.08. The right lung uses the same picture with a negative x scale, which
    // mirrors it about its pivot on the inner edge, so both swell away from the spine.
    return std::vector<Pose>{at(-14, -170, 0, 1 + 0.1 * in, 1 + 0.08 * in),
                             at(14, -170, 0, -(1 + 0.1 * in), 1 + 0.08 * in),
                             at(0, 0, 0, 1, 1 + 0.02 * in),
                             at(0, -6 * in, 0, 1 + 0.04 * in, 1 + 0.03 * in)};
  };
  Clip clip{"sonk_loop", 0, std::vector<std::vector<Key>>(4)};
  // Each pair is a length and the breath at its start: 30 frames breathing in, 6 held full, 30
  // breathing out and 6 held empty, 72 in all. The last pair equals the first in breath, so the
  // loop closes at rest.
  const std::pair<int, double> beats[] = {{30, 0}, {6, 1}, {30, 1}, {6, 0}};
  for (const auto& [frames, in] : beats) {
    const std::vector<Pose> poses = phase(in);
    for (size_t p = 0; p < poses.size(); ++p) clip.keys[p].push_back({frames, poses[p]});
  }
  armature.clips.push_back(clip);
  return armature;
}

ArmatureDef skull() {
  Picture cranium{"mouthhh_skull", 240, 210, [](cairo_t* cr, int w, int h) {
                    const double cx = w / 2.0;
                    cairo_move_to(cr, cx, 6);
                    cairo_curve_to(cr, cx + 118, 6, cx + 120, h * 0.7, cx + 70, h - 30);
                    cairo_line_to(cr, cx + 60, h - 6);
                    cairo_line_to(cr, cx - 60, h - 6);
                    cairo_line_to(cr, cx - 70, h - 30);
                    cairo_curve_to(cr, cx - 120, h * 0.7, cx - 118, 6, cx, 6);
                    cairo_close_path(cr);
                    draw::fillRound(cr, kBone, cx - 30, 60, 140, 3);
                    for (double side : {-1.0, 1.0}) {
                      // The sockets lie 46 px either side of the centre at half height, level with
                      // the skull's pivot. The eye glints are attached at the same offsets, so
                      // both must change together.
                      draw::ellipse(cr, cx + side * 46, h * 0.5, 30, 32);
                      draw::setColor(cr, Color::rgb(0x1E3A5F));
                      cairo_fill(cr);
                    }
                    cairo_move_to(cr, cx, h * 0.62);
                    cairo_line_to(cr, cx - 10, h * 0.76);
                    cairo_line_to(cr, cx + 10, h * 0.76);
                    cairo_close_path(cr);
                    draw::setColor(cr, Color::rgb(0x1E3A5F));
                    cairo_fill(cr);
                    for (int i = 0; i < 6; ++i) {
                      draw::roundedRect(cr, cx - 54 + i * 18, h - 26, 14, 20, 4);
                      draw::fillSoft(cr, kWhite, 1.5);
                    }
                  }};
  Picture jaw{"mouthhh_jaw", 170, 80, [](cairo_t* cr, int w, int h) {
                const double cx = w / 2.0;
                cairo_move_to(cr, 8, 6);
                cairo_curve_to(cr, 10, h, w - 10, h, w - 8, 6);
                cairo_line_to(cr, w - 30, 6);
                cairo_curve_to(cr, w - 40, h * 0.6, 40, h * 0.6, 30, 6);
                cairo_close_path(cr);
                draw::fillRound(cr, kBone, cx, 20, 90, 3);
                for (int i = 0; i < 6; ++i) {
                  draw::roundedRect(cr, cx - 50 + i * 17, 4, 13, 18, 4);
                  draw::fillSoft(cr, kWhite, 1.5);
                }
              }};
  Picture glint{"mouthhh_eye", 40, 40, [](cairo_t* cr, int w, int h) {
                  cairo_pattern_t* p =
                      cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
                  cairo_pattern_add_color_stop_rgba(p, 0, 0.8, 1, 1, 1);
                  cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.8, 1, 0);
                  cairo_set_source(cr, p);
                  cairo_paint(cr);
                  cairo_pattern_destroy(p);
                }};
  // The jaw comes first so that the skull covers its upper edge. Its pivot is the middle of its
  // top edge, the skull's is the picture's centre.
  ArmatureDef armature{"Mouthhh",
                       {{"jaw", "mouthhh_jaw"},
                        {"skull", "mouthhh_skull"},
                        {"eye_left", "mouthhh_eye"},
                        {"eye_right", "mouthhh_eye"}},
                       {},
                       {{jaw, 85, 0}, {cranium, 120, 105}, {glint, 20, 20}}};
  // A face is a list of beats: skull tilt and offset, jaw drop (px) and shift, eye glow size.
  struct Beat {
    int frames;
    double tilt, dx, dy, jawOpen, jawShift, eyes;
  };
  auto clip = [](const std::string& name, const std::vector<Beat>& beats) {
    // These clips carry a loop value of 1, while the other clips in this file use 0. The four key
    // lists are jaw, skull, left eye and right eye.
    Clip c{name, 1, std::vector<std::vector<Key>>(4)};
    for (const Beat& b : beats) {
      const Pose head = at(b.dx, b.dy - 20, b.tilt);
      // The jaw hangs 80 px below the skull's centre, and the skull ends 99 px below it, so a
      // closed jaw starts 19 px behind the skull. A drop of 40 puts its top 21 px below that edge.
      // A sideways shift also tilts it by a fifth: 10 px gives 2 degrees.
      Pose jaw = attach(head, b.jawShift, 80 + b.jawOpen, b.jawShift * 0.2);
      c.keys[0].push_back({b.frames, jaw});
      c.keys[1].push_back({b.frames, head});
      for (double side : {-1.0, 1.0}) {
        Pose eye = attach(head, side * 46, 0);
        // Replaces the scale returned by attach, so the glow size comes from the beat alone.
        eye.scaleX = eye.scaleY = b.eyes;
        c.keys[side < 0 ? 2 : 3].push_back({b.frames, eye});
      }
    }
    return c;
  };
  // Opens and closes every face. As a beat moves towards the next one, the face starts to change
  // during the opening rest. In "emo3" those 8 frames drop the jaw to 40, the next 8 take it to
  // 42, 20 close it, and the remaining 12 + 8 stand still.
  const Beat rest{8, 0, 0, 0, 0, 0, 1};
  auto beat = [](int frames, double tilt, double dx, double dy, double open, double shift,
                 double eyes) { return Beat{frames, tilt, dx, dy, open, shift, eyes}; };
  // Giggle, "hm", "oh", "ooh", "ha", "hee": each ends at rest so the next starts cleanly.
  armature.clips = {
      clip("emo1", {rest, beat(4, 4, 0, 0, 16, 0, 0.7), beat(4, -4, 0, 0, 2, 0, 0.7),
                    beat(4, 4, 0, 0, 16, 0, 0.7), beat(4, -4, 0, 0, 2, 0, 0.7),
                    beat(4, 4, 0, 0, 16, 0, 0.7), beat(4, -4, 0, 0, 2, 0, 0.7),
                    beat(4, 3, 0, 0, 14, 0, 0.7), beat(12, 0, 0, 0, 0, 0, 1), rest}),
      clip("emo2", {rest, beat(14, -8, -6, 0, 2, 10, 1), beat(14, -10, -8, 0, 2, -10, 1.1),
                    beat(12, 0, 0, 0, 0, 0, 1), rest}),
      clip("emo3", {rest, beat(8, 0, 0, -8, 40, 0, 1.6), beat(20, 0, 0, -10, 42, 0, 1.6),
                    beat(12, 0, 0, 0, 0, 0, 1), rest}),
      clip("emo4", {rest, beat(16, -6, 0, -6, 26, 0, 1.3), beat(16, 6, 0, -6, 28, 0, 1.3),
                    beat(8, 0, 0, 0, 0, 0, 1), rest}),
      clip("emo5", {rest, beat(5, 0, 0, -14, 34, 0, 1.2), beat(5, 0, 0, 0, 4, 0, 1),
                    beat(5, 0, 0, -14, 34, 0, 1.2), beat(5, 0, 0, 0, 4, 0, 1),
                    beat(5, 0, 0, -14, 34, 0, 1.2), beat(15, 0, 0, 0, 0, 0, 1), rest}),
      clip("emo6", {rest, beat(6, 10, 6, 0, 12, 4, 0.8), beat(6, -10, -6, 0, 12, -4, 0.8),
                    beat(6, 10, 6, 0, 12, 4, 0.8), beat(6, -10, -6, 0, 12, -4, 0.8),
                    beat(16, 0, 0, 0, 0, 0, 1), rest}),
  };
  return armature;
}

// The leg hangs from the hip at the origin towards +x and down; a dance is a list of joint
// angles (thigh, shin, foot; degrees, 0 straight down, negative towards +x).
ArmatureDef leg() {
  // These lengths size the bone pictures and also place the joints below, which keeps knee and
  // ankle on the knobs.
  constexpr double kThigh = 200;
  constexpr double kShin = 190;
  Picture foot{"leg_foot", 110, 60, [](cairo_t* cr, int, int) {
                 for (int i = 0; i < 4; ++i) {
                   // Four strokes fan out from the ankle, the last from (14, 23) to (94, 48). The
                   // ellipse drawn afterwards covers their starts and is centred on the foot's
                   // pivot.
                   cairo_move_to(cr, 14, 14 + i * 3);
                   cairo_line_to(cr, 70 + i * 8, 30 + i * 6);
                   boneStroke(cr, 7);
                 }
                 draw::ellipse(cr, 16, 16, 12, 10);
                 draw::fillSoft(cr, kBone, 2);
               }};
  // The shin is listed before the thigh, so the thigh's lower knob covers the knee.
  ArmatureDef armature{"Leg",
                       {{"shin", "leg_shin"}, {"thigh", "leg_thigh"}, {"foot", "leg_foot"}},
                       {},
                       {limbBone("leg_shin", static_cast<int>(kShin), 30),
                        limbBone("leg_thigh", static_cast<int>(kThigh), 38),
                        {foot, 16, 16}}};
  struct Step {
    int frames;
    double thigh, shin, foot;
  };
  // The last step repeats the first, so the leg stands still for the final 8 of the 48 frames and
  // the loop restarts without a jump.
  const Step dance[] = {{8, -12, -6, 0},    {8, -40, 10, -10}, {8, -12, -6, 0},
                        {8, -20, -50, -20}, {8, -6, 8, 10},    {8, -12, -6, 0}};
  Clip clip{"loop", 0, std::vector<std::vector<Key>>(3)};
  for (const Step& s : dance) {
    const Pose thigh = at(0, 0, s.thigh);
    // The table's angles are all measured from straight down, while attach is given the turn
    // relative to the bone above, hence the differences. With thigh -20, shin -50 and foot -20,
    // the knee bends by -30 and the ankle by +30. The thigh must be posed first, then the shin,
    // then the foot, as each builds on the one before.
    const Pose shin = attach(thigh, 0, kThigh, s.shin - s.thigh);
    const Pose ankle = attach(shin, 0, kShin, s.foot - s.shin);
    // Pushed in part order, which differs from the order in which the joints are worked out.
    clip.keys[0].push_back({s.frames, shin});
    clip.keys[1].push_back({s.frames, thigh});
    clip.keys[2].push_back({s.frames, ankle});
  }
  armature.clips.push_back(clip);
  return armature;
}

}  // namespace

std::vector<ArmatureDef> xrayArmatures() {
  return {spot(), ribs(), skull(), leg()};
}

}  // namespace assetgen::skeleton
