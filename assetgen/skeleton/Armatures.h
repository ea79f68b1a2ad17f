#pragma once

#include <vector>

#include "skeleton/ArmatureModel.h"

namespace assetgen::skeleton {

// Every armature the game builds from the package, with its art.
std::vector<ArmatureDef> allArmatures();

// Per family, defined in their own sources.
ArmatureDef preloaderArmature();
std::vector<ArmatureDef> germArmatures();
std::vector<ArmatureDef> xrayArmatures();

// The pose of something held at (localX, localY) of a parent pose, turned by `rotation` more.
Pose attach(const Pose& parent, double localX, double localY, double rotation = 0);

}  // namespace assetgen::skeleton
