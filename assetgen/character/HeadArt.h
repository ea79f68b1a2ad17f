#pragma once

#include <vector>

#include "core/Palette.h"
#include "core/Picture.h"

namespace assetgen::character {

// The head pictures of one patient: face, flush, ears, cheeks, hair, swollen cheek and the nose
// set.
std::vector<Picture> headPictures(const CharacterLook& look);

// The head outline in face units (shared by the face and its fever flush).
void headPath(cairo_t* cr);

}  // namespace assetgen::character
