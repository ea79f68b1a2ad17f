#pragma once

#include <filesystem>
#include <vector>

#include "skeleton/ArmatureModel.h"

namespace assetgen::skeleton {

// A review picture: one row per clip, the armature drawn at evenly spaced moments of the clip,
// so one sees at a glance that it moves and how.
void writePoseSheet(const std::filesystem::path& file, const std::vector<ArmatureDef>& armatures);

}  // namespace assetgen::skeleton
