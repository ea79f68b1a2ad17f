#include <string>

#include "core/Palette.h"
#include "skeleton/Armatures.h"
#include "skeleton/GermArt.h"

// The throat germs "mikrobas1".."mikrobas7" (centred, about 140 px) and the stalk germs
// "LMicrob1".."LMicrob4" (standing on the origin, about 120 x 160 px; the game turns them a
// quarter so they stand along their stalk). Each wobbles, blinks and talks in a loop.
namespace assetgen::skeleton {

namespace {

using namespace assetgen::palette;

// One loop of a germ: the body squashes and stretches around `base`, the face rides on it, the
// eyes blink once and the mouth chatters. `phase` shifts the timing so neighbours differ.
Clip germLoop(const Pose& base, double eyesY, double mouthY, int phase, double sway) {
  const int beat = 8 + phase % 3;
  Pose squash = base;
  squash.scaleX *= 1.08;
  squash.scaleY *= 0.93;
  squash.rotation += sway;
  Pose stretch = base;
  stretch.scaleX *= 0.94;
  stretch.scaleY *= 1.07;
  stretch.rotation -= sway;
  const Pose poses[] = {base, squash, base, stretch};
  Clip clip{"loop", 0, {{}, {}, {}}};
  for (int i = 0; i < 4; ++i) {
    const Pose& body = poses[i];
    clip.keys[0].push_back({beat, body});
    Pose eyes = attach(body, 0, eyesY);
    Pose mouth = attach(body, 0, mouthY);
    mouth.scaleY = i == 1 ? 0.5 : 1;
    clip.keys[2].push_back({beat, mouth});
    if (i == 2) {
      // A blink: the lids close for two frames.
      clip.keys[1].push_back({beat - 3, eyes});
      Pose shut = eyes;
      shut.scaleY = 0.1;
      clip.keys[1].push_back({2, shut});
      clip.keys[1].push_back({1, eyes});
    } else {
      clip.keys[1].push_back({beat, eyes});
    }
  }
  return clip;
}

ArmatureDef germArmature(const std::string& name, const std::string& prefix, const germ::Look& look,
                         int size, bool standing, int phase) {
  ArmatureDef armature{
      name,
      {{"body", prefix + "body"}, {"eyes", prefix + "eyes"}, {"mouth", prefix + "mouth"}},
      {},
      {germ::body(prefix + "body", look, size, standing),
       germ::eyes(prefix + "eyes", size * 6 / 10), germ::mouth(prefix + "mouth", size * 3 / 10)}};
  // A standing germ holds its body by the foot, so its face sits above the origin.
  const double height = standing ? size * 4.0 / 3 : size;
  const double centre = standing ? -height / 2 : 0;
  armature.clips.push_back(
      germLoop(Pose{}, centre - height * 0.1, centre + height * 0.18, phase, standing ? 7 : 3));
  return armature;
}

}  // namespace

std::vector<ArmatureDef> germArmatures() {
  const germ::Look throat[] = {{kGreen, 7, 0.2},  {kMucus, 9, 0.8}, {kPurple, 6, 0.3},
                               {kOrange, 8, 0.9}, {kPink, 7, 0.5},  {kTeal, 10, 0.2},
                               {kYellow, 6, 0.7}};
  std::vector<ArmatureDef> all;
  for (int i = 0; i < 7; ++i) {
    const std::string n = std::to_string(i + 1);
    all.push_back(germArmature("mikrobas" + n, "mik_" + n + "_", throat[i], 140, false, i));
  }
  // Blue, purple, yellow and teal by number.
  const germ::Look stalk[] = {
      {kBlue, 8, 0.3}, {kPurple, 7, 0.7}, {kYellow, 9, 0.4}, {kTeal, 6, 0.8}};
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    all.push_back(germArmature("LMicrob" + n, "lmic_" + n + "_", stalk[i], 120, true, i));
  }
  return all;
}

}  // namespace assetgen::skeleton
