#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Picture.h"

namespace assetgen {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A transparent ARGB32 surface.
Surface makeSurface(int width, int height);

// Draws `picture` at (x, y) of `cr`, clipped to its own rectangle. Throws std::runtime_error
// naming the picture when drawing fails.
void drawPicture(cairo_t* cr, const Picture& picture, int x, int y);

// The picture alone on a surface of its own size.
Surface renderPicture(const Picture& picture);

struct PixelBox {
  int x;
  int y;
  int width;
  int height;
};

// The smallest box around the surface's non-transparent pixels, grown by `margin` on each side
// but never beyond the surface. A surface with no visible pixel keeps its top-left pixel.
PixelBox visibleBounds(cairo_surface_t* surface, int margin);

// The surface encoded as PNG.
std::vector<uint8_t> pngBytes(cairo_surface_t* surface);

}  // namespace assetgen
