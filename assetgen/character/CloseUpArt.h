#pragma once

#include <vector>

#include "core/Palette.h"
#include "core/Picture.h"

namespace assetgen::character {

// Skin-coloured close-ups of one patient: the zoomed hand, the sick ear and the open lips.
std::vector<Picture> closeUpPictures(const CharacterLook& look);

}  // namespace assetgen::character
