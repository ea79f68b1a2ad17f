#pragma once

#include <vector>

#include "core/Palette.h"
#include "core/Picture.h"

namespace assetgen::character {

// The expression mouths (one still per expression name) and the shivering "tremor" clip.
std::vector<Picture> mouthPictures(const CharacterLook& look);

constexpr int kTremorFrames = 4;

}  // namespace assetgen::character
