#pragma once

#include <vector>

#include "core/Palette.h"
#include "core/Picture.h"

namespace assetgen::character {

// Every picture of one patient's atlas "children_parts1".
std::vector<Picture> characterPictures(const CharacterLook& look);

}  // namespace assetgen::character
