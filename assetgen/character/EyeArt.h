#pragma once

#include <vector>

#include "core/Palette.h"
#include "core/Picture.h"

namespace assetgen::character {

// Eye whites, pupils, the red-eye overlay, the eyelid clips ("eyes", "sickeye") and the eyebrow
// poses ("eyebrow") of one patient.
std::vector<Picture> eyePictures(const CharacterLook& look);

// Frame counts of the clips; frame names carry four-digit numbers from 0001.
constexpr int kLidFrames = 13;
constexpr int kBrowFrames = 15;

}  // namespace assetgen::character
