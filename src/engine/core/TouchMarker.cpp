/*
 * Keeps two images of one shared circle texture placed symmetrically about a centre point. The
 * only stored state is the centre; the positions live in the child images themselves and are read
 * back from there. Both move methods end in the same mirror formula, twice the centre minus the
 * real position, so the mock marker is never set on its own.
 */
#include "engine/core/TouchMarker.h"

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"

namespace engine::core {

using display::Image;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(TouchMarker, "engine.core::TouchMarker",
                     c.base<display::Sprite>()
                         .accessor("realX", &TouchMarker::realX)
                         .accessor("realY", &TouchMarker::realY)
                         .accessor("mockX", &TouchMarker::mockX)
                         .accessor("mockY", &TouchMarker::mockY))

TouchMarker::TouchMarker() : texture_(createTexture()) {
  // The order of adding gives the roles: child 0 is the real marker and child 1 the mock. Putting
  // another child below them would shift both lookups.
  for (int i = 0; i < 2; ++i) {
    auto marker = runtime::make<Image>(texture_);
    marker->setPivotX(texture_->width() / 2);
    marker->setPivotY(texture_->height() / 2);
    marker->setTouchable(false);
    addChild(marker.get());
  }
}

void TouchMarker::dispose() {
  texture_->dispose();
  Sprite::dispose();
}

void TouchMarker::moveMarker(double x, double y, bool withCenter) {
  // This has to run before the real marker moves, because the displacement is measured from its
  // old position. With the centre at x = 100 and the marker going from 50 to 60, the centre
  // becomes 110 and the mock goes from 150 to 160, so both move in parallel.
  if (withCenter) {
    centerX_ += x - realMarker()->x();
    centerY_ += y - realMarker()->y();
  }
  realMarker()->setX(x);
  realMarker()->setY(y);
  mockMarker()->setX(2 * centerX_ - x);
  mockMarker()->setY(2 * centerY_ - y);
}

void TouchMarker::moveCenter(double x, double y) {
  centerX_ = x;
  centerY_ = y;
  moveMarker(realX(), realY());
}

Ref<textures::Texture> TouchMarker::createTexture() {
  const double scale = Engine::contentScaleFactorOfCurrent();
  const double radius = 12 * scale;
  // At scale 2 the bitmap is 64 pixels wide and the middle 32. The outer circle has radius 27 and
  // a stroke of 3, so it reaches 28.5 from the middle and stays inside.
  const int size = static_cast<int>(32 * scale);
  const double thickness = 1.5 * scale;
  const double middle = size / 2.0;

  auto shape = runtime::make<platform::display::Shape>();
  platform::display::Graphics& g = *shape->graphics();
  g.lineStyle(thickness, 0x000000, 0.3, false, "normal", "", "", 3);
  g.drawCircle(middle, middle, radius + thickness);
  g.beginFill(0xFFFFFF, 0.4);
  g.lineStyle(thickness, 0xFFFFFF, 1.0, false, "normal", "", "", 3);
  g.drawCircle(middle, middle, radius);
  g.endFill();

  auto bitmap = runtime::make<platform::display::BitmapData>(size, size, true, 0x00000000);
  bitmap->draw(shape);
  return textures::Texture::fromBitmapData(bitmap, false, false, scale, "bgra");
}

Ref<Image> TouchMarker::realMarker() const {
  return Ref<Image>(dynamic_cast<Image*>(getChildAt(0)));
}

Ref<Image> TouchMarker::mockMarker() const {
  return Ref<Image>(dynamic_cast<Image*>(getChildAt(1)));
}

double TouchMarker::realX() const {
  return realMarker()->x();
}

double TouchMarker::realY() const {
  return realMarker()->y();
}

double TouchMarker::mockX() const {
  return mockMarker()->x();
}

double TouchMarker::mockY() const {
  return mockMarker()->y();
}

}  // namespace engine::core
