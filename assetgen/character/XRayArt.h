#pragma once

#include <vector>

#include "core/Palette.h"
#include "core/Picture.h"

namespace assetgen::character {

// The broken-bone case of one patient: the hurt and healed limb, bandages, the X-ray skeleton and
// forearm, and the bone-puzzle limb with its pieces.
std::vector<Picture> xrayPictures(const CharacterLook& look);

}  // namespace assetgen::character
