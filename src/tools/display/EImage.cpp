/*
 * Puts a texture's image and a pivot marker into one sprite and moves the marker whenever the
 * pivot is set.
 */
#include "tools/display/EImage.h"

#include "engine/display/Image.h"

namespace tools::display {

EImage::EImage(const runtime::Ref<engine::textures::Texture>& texture, bool showPivot)
    : showPivot(showPivot) {
  addChild(runtime::make<engine::display::Image>(texture).get());
  // Made even when it is not shown, because the pivot setters use it without a check. It is added
  // after the image, so it lies on top.
  marker = runtime::make<Marker>(0, 0);
  if (showPivot) addChild(marker.get());
}

void EImage::setPivotX(double value) {
  Sprite::setPivotX(value);
  marker->setX(value);
}

void EImage::setPivotY(double value) {
  Sprite::setPivotY(value);
  marker->setY(value);
}

RUNTIME_DEFINE_CLASS(EImage, "tools.display::EImage",
                     c.base<engine::display::Sprite>()
                         .accessor("pivotX", &EImage::pivotX, &EImage::setPivotX)
                         .accessor("pivotY", &EImage::pivotY, &EImage::setPivotY))

}  // namespace tools::display
