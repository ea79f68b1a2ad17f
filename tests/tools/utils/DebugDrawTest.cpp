/*
 * Tests the debug overlay by measuring the area it paints. Each fixture test sets DebugDraw up on
 * a native stage, marks objects in an engine stage, lets a frame pass and reads the extents of the
 * overlay's graphics. The list of marks is static and outlives a single test, so the order of the
 * tests matters and new records are looked up from the end of the list.
 */
#include "tools/utils/DebugDraw.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/display/BitmapData.h"
#include "runtime/core/Error.h"
#include "testkit/EngineFixture.h"

namespace tools::utils {
namespace {

using runtime::make;

// Runs first: no other test sets the debug drawing up.
TEST(DebugDrawBeforeSetup, WatchingNeedsAStage) {
  // Without a setup the request must fail before it stores anything, hence the check for an empty
  // record list below.
  auto obj = make<engine::display::Sprite>();
  try {
    DebugDraw::showPivotPoint(*obj);
    FAIL() << "no error";
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(), "Error: Stage not found");
  }
  EXPECT_TRUE(DebugDraw::drawObjects().empty());
}

class DebugDrawTest : public testkit::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    platform::app::Clock::setVirtual(true);
    // Two stages take part: the native one, 640 x 960, carries the overlay, and the engine one,
    // 320 x 480, holds the marked objects.
    native = make<platform::display::Stage>(make<platform::app::NativeStage>(640, 960));
    world = make<engine::display::Stage>(320, 480);
  }
  // The overlay is painted as frames run, so a change shows in the extents only after this call.
  static void refresh() { platform::app::Application::instance().advance(25); }
  // The drawn area, or nothing drawn.
  static bool extents(double& x0, double& y0, double& x1, double& y1) {
    return DebugDraw::debugWindow()->graphics()->extents(x0, y0, x1, y1);
  }

  // The drawn area is (left, top)-(right, bottom), to the width of the line.
  static void expectExtents(double left, double top, double right, double bottom) {
    double x0, y0, x1, y1;
    ASSERT_TRUE(extents(x0, y0, x1, y1));
    EXPECT_NEAR(x0, left, 0.6);
    EXPECT_NEAR(x1, right, 0.6);
    EXPECT_NEAR(y0, top, 0.6);
    EXPECT_NEAR(y1, bottom, 0.6);
  }

  runtime::Ref<platform::display::Stage> native;
  runtime::Ref<engine::display::Stage> world;
};

TEST_F(DebugDrawTest, ImageOutlineFollowsTheTransform) {
  DebugDraw::setup(*native, 1);
  auto bitmap = make<platform::display::BitmapData>(10, 20, true, 0xFF00FF00);
  auto image = make<engine::display::Image>(engine::textures::Texture::fromBitmapData(bitmap));
  auto holder = make<engine::display::Sprite>();
  holder->addChild(image.get());
  image->setScaleX(2);
  image->setScaleY(2);
  image->setRotation(std::numbers::pi / 2);
  image->setX(100);
  image->setY(50);
  world->addChild(holder.get());
  DebugDraw::showBounds(*holder);
  refresh();
  // Scale 2 makes the 10 x 20 picture 20 x 40. A quarter turn maps it to x from -40 to 0 and y
  // from 0 to 20, and the move by (100, 50) gives (60, 50)-(100, 70).
  expectExtents(60, 50, 100, 70);

  // Leaving the stage only suspends the outline. The record stays, so adding the holder again
  // brings it back without another showBounds.
  holder->removeFromParent();
  double x0, y0, x1, y1;
  refresh();
  EXPECT_FALSE(extents(x0, y0, x1, y1));
  world->addChild(holder.get());
  refresh();
  EXPECT_TRUE(extents(x0, y0, x1, y1));
}

TEST_F(DebugDrawTest, OutlineOfATrimmedPictureCoversItsWholeFrame) {
  DebugDraw::setup(*native, 1);
  auto page = engine::textures::Texture::fromBitmapData(
      make<platform::display::BitmapData>(8, 8, true, 0xFF00FF00));
  // 4 x 6 stored pixels of a 10 x 20 picture.
  auto image = make<engine::display::Image>(
      engine::textures::Texture::fromTexture(page, make<platform::geom::Rectangle>(0, 0, 4, 6),
                                             make<platform::geom::Rectangle>(-3, -2, 10, 20)));
  image->setX(100);
  image->setY(50);
  world->addChild(image.get());
  DebugDraw::showBounds(*image);
  refresh();
  // The outline has the 10 x 20 size of the frame and starts at the image's position, although
  // only 4 x 6 pixels are stored.
  expectExtents(100, 50, 110, 70);
}

TEST_F(DebugDrawTest, RemovePivotPointSwitchesOffEveryRingOfTheObject) {
  DebugDraw::setup(*native, 1);
  auto obj = make<engine::display::Sprite>();
  world->addChild(obj.get());
  obj->setX(200);
  obj->setY(300);
  DebugDraw::showPivotPoint(*obj);
  DebugDraw::showPivotPoint(*obj);
  DebugDraw::showBounds(*obj);
  refresh();
  double x0, y0, x1, y1;
  ASSERT_TRUE(extents(x0, y0, x1, y1));
  // The ring reaches 6 units to the left of the pivot at x 200.
  EXPECT_NEAR(x0, 194, 0.6);
  DebugDraw::removePivotPoint(*obj);
  refresh();
  // Both rings are off, and the bounds mark, though still on, paints nothing because an empty
  // sprite has no size.
  EXPECT_FALSE(extents(x0, y0, x1, y1));
  const auto& records = DebugDraw::drawObjects();
  // Switched-off marks keep their records with the flag cleared. The last three are pivot, pivot,
  // bounds, so this is the second ring.
  EXPECT_FALSE(records[records.size() - 2].drawPivot);
  EXPECT_TRUE(records.back().drawBounds);
}

// Last: position marks draw for the rest of the run, on the stage or not.
TEST_F(DebugDrawTest, PositionMarkIsACrossHairInNativePixels) {
  DebugDraw::setup(*native, 0.5);
  EXPECT_EQ(native->getChildAt(0).get(), DebugDraw::debugWindow());
  auto container = make<engine::display::Sprite>();
  auto obj = make<engine::display::Sprite>();
  obj->setX(10);
  obj->setY(20);
  container->addChild(obj.get());
  DebugDraw::showPoint(*obj, *container);  // drawn although off the stage
  refresh();
  double x0, y0, x1, y1;
  ASSERT_TRUE(extents(x0, y0, x1, y1));
  // At scale 0.5 an engine unit covers two native pixels, so (10, 20) lands on (20, 40). The arms
  // reach 4 pixels each way: 16 to 24 across and 36 to 44 down.
  EXPECT_NEAR(x0, 16, 0.6);
  EXPECT_NEAR(x1, 24, 0.6);
  EXPECT_NEAR(y0, 36, 0.6);
  EXPECT_NEAR(y1, 44, 0.6);
}

}  // namespace
}  // namespace tools::utils
