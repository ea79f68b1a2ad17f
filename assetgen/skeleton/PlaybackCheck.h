#pragma once

#include <vector>

#include "bones/objects/SkeletonData.h"
#include "skeleton/Package.h"

namespace assetgen::skeleton {

// Builds every required armature with the game's factory (over a display bridge that only
// records where the pictures go), plays each clip for a few passes on the game's animation
// runtime and fails unless the clip moves something and ends ("complete") or repeats
// ("loopComplete") as the game waits for.
void checkPlayback(const runtime::Ref<bones::objects::SkeletonData>& data,
                   const std::vector<RequiredArmature>& required);

}  // namespace assetgen::skeleton
