#pragma once

#include <cairo.h>

namespace assetgen::character {

// Where a picture lands in the space it is drawn for: the picture's pivot (in its own pixels) sits
// at `origin` of that space and one picture pixel is `scale` units there. Drawing through a
// placement lets every face part be drawn in face units, so the parts meet where the code puts
// them.
struct Placement {
  double originX;
  double originY;
  double pivotX;
  double pivotY;
  double scale;
  bool mirrored = false;

  // Sets the context so that drawing coordinates are units of the target space.
  void apply(cairo_t* cr) const {
    cairo_translate(cr, pivotX, pivotY);
    cairo_scale(cr, (mirrored ? -1 : 1) / scale, 1 / scale);
    cairo_translate(cr, -originX, -originY);
  }
};

}  // namespace assetgen::character
