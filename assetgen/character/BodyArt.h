#pragma once

#include <vector>

#include "core/Palette.h"
#include "core/Picture.h"

namespace assetgen::character {

// The dressed torsos, the arm pictures and the sore-throat overlay of one patient.
std::vector<Picture> bodyPictures(const CharacterLook& look);

// The arm in arm-picture pixels, hanging from its shoulder pivot (45, 54): skin and hand.
void drawArm(cairo_t* cr, const CharacterLook& look);

}  // namespace assetgen::character
