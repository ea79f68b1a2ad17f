#pragma once

#include <algorithm>
#include <initializer_list>

#include "engine/display/Image.h"
#include "engine/textures/Texture.h"
#include "platform/geom/Point.h"

namespace testkit {

// What an image draws: its texture's pixels, without the empty margin that a trimmed texture's
// frame keeps around them (and that the image's bounds include).
struct Drawn {
  double left, top, right, bottom;

  bool contains(double x, double y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  bool overlaps(const Drawn& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// In the image's own coordinates.
inline Drawn drawnLocally(engine::display::Image& image) {
  auto* texture = image.texture();
  const auto& frame = texture->frameRect();
  const double left = frame ? -frame->x : 0, top = frame ? -frame->y : 0;
  return {left, top, left + texture->width(), top + texture->height()};
}

// On the stage: the box round the drawn rectangle's corners.
inline Drawn drawnOnStage(engine::display::Image& image) {
  const Drawn d = drawnLocally(image);
  Drawn box{1e9, 1e9, -1e9, -1e9};
  for (const auto& [x, y] : {std::pair{d.left, d.top}, std::pair{d.right, d.top},
                             std::pair{d.left, d.bottom}, std::pair{d.right, d.bottom}}) {
    auto p = image.localToGlobal(platform::geom::Point(x, y));
    box = {std::min(box.left, p->x), std::min(box.top, p->y), std::max(box.right, p->x),
           std::max(box.bottom, p->y)};
  }
  return box;
}

// Whether the stage point (x, y) lies on what `image` draws.
inline bool drawnOver(engine::display::Image& image, double x, double y) {
  auto local = image.globalToLocal(platform::geom::Point(x, y));
  return drawnLocally(image).contains(local->x, local->y);
}

}  // namespace testkit
