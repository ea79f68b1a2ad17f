/*
 * Draws the tools' small pictures with vector commands and turns them into bitmaps and textures.
 * Each picture method hands its commands to `paint`, which makes a new bitmap on every call, so a
 * caller that needs a picture often should keep it.
 */
#include "tools/display/EmbeddedPictures.h"

#include <functional>

#include "platform/display/Shape.h"

namespace tools::display {

namespace {

using platform::display::BitmapData;
using platform::display::Graphics;

// The bitmap starts fully transparent, and whatever `draw` puts outside the square from 0 to
// `size` is cut off.
runtime::Ref<BitmapData> paint(int size, const std::function<void(Graphics&)>& draw) {
  auto shape = runtime::make<platform::display::Shape>();
  draw(*shape->graphics());
  auto picture = runtime::make<BitmapData>(size, size, true, 0);
  picture->draw(shape);
  return picture;
}

}  // namespace

runtime::Ref<BitmapData> EmbeddedPictures::hitarea_png() {
  return paint(100, [](Graphics& g) {
    g.lineStyle(2, 0xCC0000, 0.9);
    g.beginFill(0xFF3333, 0.35);
    // Radius 49 plus half of the 2-pixel line makes 50, so the rim just touches the picture's
    // edge.
    g.drawCircle(50, 50, 49);
    g.endFill();
  });
}

runtime::Ref<BitmapData> EmbeddedPictures::newMarker_png() {
  return paint(20, [](Graphics& g) {
    g.lineStyle(2, 0x00AA00);
    // The ring's line runs from 3 to 17 on each axis while the cross runs from 0 to 20, so the
    // arms stick out.
    g.drawCircle(10, 10, 7);
    g.moveTo(10, 0);
    g.lineTo(10, 20);
    g.moveTo(0, 10);
    g.lineTo(20, 10);
  });
}

runtime::Ref<BitmapData> EmbeddedPictures::pivot_png() {
  return paint(40, [](Graphics& g) {
    g.lineStyle(3, 0x0055FF);
    g.drawCircle(20, 20, 17);
    g.lineStyle();
    g.beginFill(0x0055FF);
    g.drawCircle(20, 20, 4);
    g.endFill();
  });
}

runtime::Ref<engine::textures::Texture> EmbeddedPictures::texture(
    const runtime::Ref<BitmapData>& picture) {
  return engine::textures::Texture::fromBitmapData(picture, false, false, 1, "bgra");
}

}  // namespace tools::display
