/*
 * Joins the armature families into one list, preloader first, and places held things on a parent
 * pose.
 */
#include "skeleton/Armatures.h"

#include <cmath>

namespace assetgen::skeleton {

std::vector<ArmatureDef> allArmatures() {
  std::vector<ArmatureDef> all{preloaderArmature()};
  for (auto&& family : {germArmatures(), xrayArmatures()}) {
    all.insert(all.end(), family.begin(), family.end());
  }
  return all;
}

Pose attach(const Pose& parent, double localX, double localY, double rotation) {
  const double a = parent.rotation * M_PI / 180;
  // The offset is scaled before it is turned, so it follows the parent's own axes.
  const double x = localX * parent.scaleX;
  const double y = localY * parent.scaleY;
  // Scale and alpha keep their defaults: a squashed parent shifts what it holds without squashing
  // it.
  Pose pose;
  pose.x = parent.x + x * std::cos(a) - y * std::sin(a);
  pose.y = parent.y + x * std::sin(a) + y * std::cos(a);
  pose.rotation = parent.rotation + rotation;
  return pose;
}

}  // namespace assetgen::skeleton
