/*
 * Builds its picture once in the constructor and then places the sprite itself at the given
 * position.
 */
#include "tools/display/Marker.h"

#include "engine/display/Image.h"
#include "tools/display/EmbeddedPictures.h"

namespace tools::display {

Marker::Marker(double _x, double _y) {
  auto image = runtime::make<engine::display::Image>(
      EmbeddedPictures::texture(EmbeddedPictures::newMarker_png()));
  addChild(image.get());
  // The pivot is in the image's own unscaled coordinates, so the size is read before the scale is
  // set.
  image->setPivotX(image->width() / 2);
  image->setPivotY(image->height() / 2);
  image->setScaleY(0.7);
  image->setScaleX(0.7);
  setX(_x);
  setY(_y);
}

RUNTIME_DEFINE_CLASS(Marker, "tools.display::Marker", c.base<engine::display::Sprite>())

}  // namespace tools::display
