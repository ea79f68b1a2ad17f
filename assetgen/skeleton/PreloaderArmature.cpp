/*
 * Builds the armature from six parts and one looping clip. The pictures come from the local
 * functions and the germ helpers, and a table of steps gives the germ, shadow and star poses. Each
 * step adds one key of the same length to every part, which keeps all timelines equally long. The
 * face is not in the table: its poses are derived from the germ's pose at each step.
 */
#include <cmath>

#include "core/Draw.h"
#include "core/Palette.h"
#include "skeleton/Armatures.h"
#include "skeleton/GermArt.h"

// "Preloader_small": the loading screen's germ hopping beside a doctor's bag. Everything stands on
// the origin and rises at most about 420 px above it.
namespace assetgen::skeleton {

namespace {

using namespace assetgen::palette;

Texture bag() {
  Picture picture{"pre_bag", 180, 140, [](cairo_t* cr, int w, int h) {
                    // The handle reaches down to y 38 and the body starts at 24, so drawing the
                    // body second hides the handle's lower end.
                    draw::roundedRect(cr, w * 0.3, 4, w * 0.4, 34, 12);
                    draw::strokeLine(cr, kBrown.darker(0.2), 9);
                    draw::roundedRect(cr, 4, 24, w - 8, h - 28, 18);
                    draw::fillGradient(cr, kBrown.lighter(0.15), kBrown, 24, h, 3);
                    draw::roundedRect(cr, w / 2.0 - 24, h / 2.0 - 2, 48, 48, 8);
                    draw::fillSoft(cr, kWhite, 2);
                    // Both bars centre on the white square at h / 2 + 22 and are filled as one
                    // path, giving an even cross.
                    cairo_rectangle(cr, w / 2.0 - 6, h / 2.0 + 6, 12, 32);
                    cairo_rectangle(cr, w / 2.0 - 16, h / 2.0 + 16, 32, 12);
                    draw::setColor(cr, kRed);
                    cairo_fill(cr);
                  }};
  // The pivot is the middle of the bottom edge, so the bag's pose says where it stands.
  return {picture, 90, 140};
}

Texture shadow() {
  Picture picture{"pre_shadow", 160, 30, [](cairo_t* cr, int w, int h) {
                    draw::ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2);
                    draw::setColor(cr, kInk.withAlpha(0.25));
                    cairo_fill(cr);
                  }};
  return {picture, 80, 15};
}

Texture sparkle() {
  Picture picture{"pre_star", 60, 60, [](cairo_t* cr, int w, int h) {
                    draw::star(cr, w / 2.0, h / 2.0, w / 2.0 - 3, w / 6.0, 4);
                    draw::fillSoft(cr, kYellow, 2);
                  }};
  return {picture, 30, 30};
}

// Scales come before rotation here, unlike in Pose itself and in the X-ray armatures' helper of
// the same name, so calls can't be moved between the files unchanged.
Pose at(double x, double y, double scaleX = 1, double scaleY = 1, double rotation = 0,
        double alpha = 1) {
  return {x, y, rotation, scaleX, scaleY, alpha};
}

}  // namespace

ArmatureDef preloaderArmature() {
  ArmatureDef armature{"Preloader_small",
                       {{"shadow", "pre_shadow"},
                        {"bag", "pre_bag"},
                        {"germ", "pre_germ"},
                        {"eyes", "pre_eyes"},
                        {"mouth", "pre_mouth"},
                        {"star", "pre_star"}},
                       {},
                       {shadow(), bag(), germ::body("pre_germ", {kGreen, 8, 0.3}, 170, true),
                        germ::eyes("pre_eyes", 100), germ::mouth("pre_mouth", 50), sparkle()}};
  // One hop: squash on the ground, spring up with a spin, hang, fall, land.
  struct Step {
    int frames;
    Pose germ;
    double shadow;
    Pose star;
  };
  // The frames of a step are the time taken to move from its pose to the next one; the six add up
  // to 60. The star has alpha 0 in the last and first steps, so its turn back from 360 to 0
  // degrees is not seen.
  const Step steps[] = {
      {6, at(60, 0, 1.18, 0.8), 1.1, at(-150, -220, 0.6, 0.6, 0, 0)},
      {10, at(60, -40, 0.92, 1.12), 0.9, at(-140, -250, 1, 1, 45, 1)},
      {12, at(60, -250, 1, 1, 10), 0.5, at(-130, -290, 1.2, 1.2, 90, 1)},
      {10, at(60, -260, 1.02, 0.98, -10), 0.45, at(150, -330, 0.8, 0.8, 180, 0.8)},
      {10, at(60, -40, 0.94, 1.1), 0.9, at(170, -280, 1.1, 1.1, 270, 1)},
      {12, at(60, 0, 1.12, 0.86), 1.05, at(180, -240, 0.6, 0.6, 360, 0)},
  };
  Clip clip{"loop", 0, std::vector<std::vector<Key>>(armature.parts.size())};
  const double height = 170 * 4.0 / 3;
  for (const Step& step : steps) {
    // The list indexes follow the part order above: shadow, bag, germ, eyes, mouth, star. A new
    // part needs its own push here, as an empty key list makes the XML writer throw.
    clip.keys[0].push_back({step.frames, at(60, 8, step.shadow, step.shadow)});
    clip.keys[1].push_back({step.frames, at(-110, 8)});
    clip.keys[2].push_back({step.frames, step.germ});
    // With a height of about 227, the eyes go 136 px above the germ's origin and the mouth 68.
    clip.keys[3].push_back({step.frames, attach(step.germ, 0, -height * 0.6)});
    Pose mouth = attach(step.germ, 0, -height * 0.3);
    // Set after attach to replace the scale it returned: the mouth opens to 1.3 at -250 and -260
    // and is 0.8 in the other steps.
    mouth.scaleY = step.germ.y < -200 ? 1.3 : 0.8;
    clip.keys[4].push_back({step.frames, mouth});
    clip.keys[5].push_back({step.frames, step.star});
  }
  armature.clips.push_back(clip);
  return armature;
}

}  // namespace assetgen::skeleton
