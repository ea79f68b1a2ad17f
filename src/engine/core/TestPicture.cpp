/*
 * Starts an engine with a test scene as its root and fills that scene once the root exists.
 * start() wires the ROOT_CREATED event to build(), which adds three layers from back to front: a
 * full-size background, a rotated panel with two quads around its origin, and a clipped strip of
 * four checkerboard images. All sizes derive from the stage, so the scene scales with it.
 */
#include "engine/core/TestPicture.h"

#include <numbers>
#include <vector>

#include "engine/display/BlendMode.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "platform/app/NativeStage.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/Stage3D.h"

namespace engine::core {

using display::Image;
using display::Quad;
using display::Sprite;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(TestPicture, "engine.core::TestPicture", c.base<display::Sprite>().factory<>())

namespace {

// 8 × 8 checkerboard of opaque orange and blue, premultiplied BGRA.
Ref<textures::Texture> checkerboard() {
  auto bitmap = runtime::make<platform::display::BitmapData>(8, 8, true, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Integer division makes blocks of four pixels: (3, 3) sums to 0 and is blue, (4, 3) sums to
      // 1 and is orange, (4, 4) sums to 2 and is blue again.
      const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
      bitmap->setPixel32(x, y, dark ? 0xFF2040C0 : 0xFFF09020);
    }
  }
  return textures::Texture::fromBitmapData(bitmap, false);
}

}  // namespace

TestPicture::TestPicture() = default;

Ref<Engine> TestPicture::start(Ref<platform::app::NativeStage> nativeStage,
                               Ref<platform::gpu::Stage3D> stage3D) {
  auto engine = runtime::make<Engine>(&staticClassInfo(), std::move(nativeStage), nullptr,
                                      std::move(stage3D));
  // The listener is added before start(), so the event cannot fire unheard.
  engine->addEventListener(events::Event::ROOT_CREATED, runtime::fn([](runtime::Value root) {
                             root.as<events::Event>()->data().as<TestPicture>()->build();
                           }));
  engine->start();
  return engine;
}

void TestPicture::build() {
  display::Stage* s = stage();
  // Without a stage the layout falls back to 320 by 480.
  const double w = s ? s->stageWidth() : 320, h = s ? s->stageHeight() : 480;
  auto background = runtime::make<Quad>(w, h, 0x2A3F5F);
  addChild(background.get());

  auto panel = runtime::make<Sprite>();
  panel->setX(w / 2);
  panel->setY(h / 2);
  panel->setRotation(std::numbers::pi / 12);
  addChild(panel.get());
  auto sun = runtime::make<Quad>(w / 2, w / 2, 0xFFD23F);
  // The pivot is half of the quad's side of w / 2, which centres it on the panel's origin, the
  // point the panel turns about.
  sun->setPivotX(w / 4);
  sun->setPivotY(w / 4);
  panel->addChild(sun.get());
  auto glow = runtime::make<Quad>(w / 3, w / 3, 0xFF5A5F);
  glow->alignPivot();
  glow->setAlpha(0.5);
  glow->setBlendMode(display::BlendMode::ADD);
  panel->addChild(glow.get());

  Ref<textures::Texture> texture = checkerboard();
  auto tiles = runtime::make<Sprite>();
  tiles->setClipRect(runtime::make<platform::geom::Rectangle>(0, 0, w, h / 4));
  addChild(tiles.get());
  for (int i = 0; i < 4; ++i) {
    auto image = runtime::make<Image>(texture);
    image->setSmoothing("none");
    // Scales the 8 pixel bitmap to a quarter of the width: at 320 the factor is 10 and each image
    // is 80 wide, so four fill the row.
    image->setScaleX(w / 4 / 8);
    image->setScaleY(image->scaleX());
    image->setX(i * w / 4);
    // Even images are centred in the strip and odd ones sit w / 16 lower. At 320 by 480 they cover
    // 20 to 100 and 40 to 120, the strip's lower edge; on a wider stage of the same height the
    // clip rectangle cuts them.
    image->setY(h / 8 - w / 8 + (i % 2) * (w / 16));
    tiles->addChild(image.get());
  }
}

}  // namespace engine::core
