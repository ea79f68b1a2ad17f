#pragma once

#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"

namespace engine::display {
class Image;
}

namespace engine::core {

// The visible aid of simulated multitouch: two circles, the real marker under the mouse and the
// mock marker at the mouse position mirrored through a centre point. The circles are not
// touchable, so touches reach what lies below. Made only by the touch processor.
class TouchMarker : public display::Sprite {
  RUNTIME_CLASS
 public:
  // Draws the circle picture: needs a GPU context (MissingContextError otherwise).
  TouchMarker();

  // Disposes the picture, then the children.
  void dispose() override;
  // Puts the real marker at (x, y) and the mock marker at its mirror image; with `withCenter`
  // the centre moves along by the real marker's displacement.
  void moveMarker(double x, double y, bool withCenter = false);
  // The real marker stays; the mock marker follows the new centre.
  void moveCenter(double x, double y);

  double realX() const;
  double realY() const;
  double mockX() const;
  double mockY() const;

 private:
  static runtime::Ref<textures::Texture> createTexture();
  // Null (and so a null-reference error on use) when the child is not an image.
  runtime::Ref<display::Image> realMarker() const;
  runtime::Ref<display::Image> mockMarker() const;

  double centerX_ = 0, centerY_ = 0;
  runtime::Ref<textures::Texture> texture_;
};

}  // namespace engine::core
