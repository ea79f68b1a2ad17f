#pragma once

#include <cairo.h>

#include <functional>
#include <string>

namespace assetgen {

// One named region of an atlas. `draw` paints into a context whose origin is the region's top-left
// corner and whose clip is the region: it sees only its own width x height pixels.
struct Picture {
  std::string name;
  int width;
  int height;
  std::function<void(cairo_t*, int width, int height)> draw;
  // Whether the atlas may store only the visible part (with a frame giving the whole size).
  bool trim = true;
};

}  // namespace assetgen
