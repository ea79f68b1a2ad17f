/*
 * Tests points against a circle whose size comes from the sprite's scale, so the test works
 * whether or not the picture is shown.
 */
#include "tools/display/HitArea.h"

#include <cmath>

#include "runtime/core/Error.h"
#include "tools/display/EmbeddedPictures.h"

namespace tools::display {

void HitArea::show() {
  if (image) return;
  image = runtime::make<engine::display::Image>(
      EmbeddedPictures::texture(EmbeddedPictures::hitarea_png()));
  addChild(image.get());
  // With its pivot in the middle, the picture is centred on the area's origin, the point that
  // `distance` measures from.
  image->setPivotX(image->width() / 2);
  image->setPivotY(image->height() / 2);
}

// After `setRadius(30)` with an image_size of 100, the scale is 0.6 and the limit 50 × 0.6 = 30.
// Only scaleX counts.
bool HitArea::hit(const Point& point) const {
  return distance(point) < image_size / 2.0 * scaleX();
}

bool HitArea::globalHit(const Point& point) {
  if (!parent()) runtime::throwNullReference();
  // x() and y() are in the parent's coordinates, so the stage point must be converted to them
  // first.
  return hit(*parent()->globalToLocal(point));
}

double HitArea::distance(const Point& point) const {
  return std::hypot(point.x - x(), point.y - y());
}

void HitArea::setRadius(double value) {
  _radius = value;
  setScaleY(value * 2 / image_size);
  setScaleX(value * 2 / image_size);
}

RUNTIME_DEFINE_CLASS(HitArea, "tools.display::HitArea",
                     c.base<engine::display::Sprite>()
                         .factory<std::string>()
                         .accessor("radius", &HitArea::radius, &HitArea::setRadius)
                         .variable("title", &HitArea::title)
                         .variable("image_size", &HitArea::image_size))

}  // namespace tools::display
