/*
 * Checks the link between a slot and the engine's display objects. When a slot switches between
 * images, the first image object stays in the container and takes on the other's texture and
 * pivot; a display of another kind replaces it at the same child index. The last test follows a
 * bone's position through to drawn pixels.
 */
#include <gtest/gtest.h>

#include "RigKit.h"
#include "bones/display/EngineDisplayBridge.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "testkit/EngineFixture.h"

namespace {

using namespace bones;
namespace kit = bones::testing;
using display::EngineDisplayBridge;
using engine::display::Image;
using engine::display::Sprite;
using engine::textures::Texture;
using runtime::make;
using runtime::Ref;

class EngineDisplayBridgeTest : public testkit::EngineFixture {
 protected:
  Ref<Image> image(double size, uint32_t argb, double pivot) {
    auto result = make<Image>(Texture::fromColor(size, size, argb));
    result->setPivotX(pivot);
    result->setPivotY(pivot);
    return result;
  }
};

TEST_F(EngineDisplayBridgeTest, SwitchingImagesKeepsOneImageAndRestoresTheFirst) {
  auto rig = kit::armature();
  auto root = kit::bone(*rig, "root");
  auto red = image(8, 0xFFFF0000, 1);
  auto blue = image(16, 0xFF0000FF, 2);
  auto nested = kit::armature("nested");
  auto slot = kit::slot(*root, "s", 0, {red, blue, nested});
  auto sprite = runtime::dynamicRef<Sprite>(rig->display());
  // Kept aside because the switch overwrites the texture held by red, and the way back must
  // restore this very object.
  auto redTexture = red->textureRef();

  slot->changeDisplay(1);
  EXPECT_EQ(sprite->getChildAt(0), red.get());  // the same image, now blue
  EXPECT_EQ(red->texture(), blue->texture());
  EXPECT_EQ(red->pivotX(), 2);
  EXPECT_EQ(red->width(), 16);
  slot->changeDisplay(0);
  EXPECT_EQ(red->textureRef(), redTexture);
  EXPECT_EQ(red->pivotX(), 1);
  EXPECT_EQ(red->width(), 8);

  // A nested armature takes the image's place in the container.
  sprite->addChildAt(make<Sprite>().get(), 0);
  slot->changeDisplay(7);  // clamped to the last entry
  EXPECT_EQ(slot->displayIndex(), 2);
  EXPECT_EQ(sprite->getChildIndex(static_cast<Sprite*>(nested->display().get())), 1);
  EXPECT_EQ(red->parent(), nullptr);
}

TEST_F(EngineDisplayBridgeTest, ColourTransformShowsAlphaAndVertexColour) {
  auto bridge = make<EngineDisplayBridge>();
  EXPECT_FALSE(bridge->visible());
  bridge->setVisible(true);
  auto quad = image(4, 0xFFFFFFFF, 0);
  bridge->setDisplay(quad);
  // The four offsets of 9 leave no trace; the multipliers count. 0.5 * 255 = 127.5 and 0.25 * 255
  // = 63.75 are cut down to 0x7F and 0x3F.
  bridge->updateColor(9, 9, 9, 9, 1, 1, 0.5, 0.25);
  EXPECT_EQ(quad->alpha(), 1);
  EXPECT_EQ(quad->color(), 0xFF7F3Fu);
  auto container = make<Sprite>();
  bridge->setDisplay(container);
  bridge->updateColor(0, 0, 0, 0, 0.5, 0, 0, 0);
  EXPECT_EQ(container->alpha(), 0.5);

  auto parent = make<Sprite>();
  for (int i = 0; i < 3; ++i) parent->addChild(make<Sprite>().get());
  // An index past the end is clamped: with three children present, 100 becomes 3.
  bridge->addDisplay(parent, 100);
  EXPECT_EQ(parent->getChildIndex(container.get()), 3);
}

TEST_F(EngineDisplayBridgeTest, TheBoneMovesTheImageOnScreen) {
  auto rig = kit::armature();
  auto bone = kit::bone(*rig, "root");
  auto green = image(8, 0xFF00FF00, 4);
  kit::slot(*bone, "s", 0, {green});
  bone->origin->x = 20;
  bone->origin->y = 30;
  bone->_tweenPivot->x = 2;  // the animation's pivot shift moves the slot too
  rig->advanceTime(0);
  EXPECT_EQ(green->transformationMatrix()->tx, 20 + 2 - 4);
  root().addChild(static_cast<Sprite*>(rig->display().get()));
  // The 8 by 8 image starts at x 18 and y 30 - 4 = 26, so (20, 27) lies just inside its top edge
  // and (20, 24) above it.
  const auto pixels = drawStage();
  expectNear(pixel(pixels, 20, 27), {0, 255, 0});
  expectNear(pixel(pixels, 20, 24), {0, 0, 0});
}

}  // namespace
