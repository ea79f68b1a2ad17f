#pragma once

#include <cairo.h>

#include "core/Palette.h"

namespace assetgen::art {

// A smiling child's head of radius r centred at (cx, cy), with the look's hair style and colours:
// the patients' portraits on the menu.
void drawChildFace(cairo_t* cr, double cx, double cy, double r, const CharacterLook& look);

// The same child's shoulders in its clothes, below a head of radius r centred at (cx, cy).
void drawShoulders(cairo_t* cr, double cx, double cy, double r, const CharacterLook& look);

}  // namespace assetgen::art
