#pragma once

#include <cairo.h>

#include <functional>

#include "core/Manifest.h"

namespace assetgen::art {

// What a shape function draws into: one picture of w x h pixels described by a manifest line, and
// for frame sequences the frame index (0-based) out of `frames`.
struct ShapeArgs {
  cairo_t* cr;
  double w;
  double h;
  const ManifestEntry& entry;
  int frame = 0;
  int frames = 1;

  // Progress through the sequence, 0 on the first frame and 1 on the last.
  double t() const { return frames > 1 ? double(frame) / (frames - 1) : 0; }
};

using ShapeFn = std::function<void(const ShapeArgs&)>;

}  // namespace assetgen::art
