/*
 * Draws with Graphics, takes a snapshot into a small transparent bitmap and measures the box of
 * inked pixels or reads single colours. A snapshot leaves out the object's own transform, so the
 * pixels follow the drawing coordinates. Position and scale are therefore checked through bounds
 * and hit tests, or on a child inside a parent.
 */
#include <gtest/gtest.h>

#include "Ink.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform::display;
using displaytest::inkOf;
using displaytest::snapshot;
using runtime::make;

TEST(Graphics, FilledRectangleCoversExactlyItsPixels) {
  auto shape = make<Shape>();
  shape->graphics()->beginFill(0xFF0000);
  shape->graphics()->drawRect(10, 20, 30, 15);
  shape->graphics()->endFill();
  auto b = snapshot(*shape, 64, 64);
  auto ink = inkOf(*b);
  EXPECT_EQ(ink.x0, 10);
  EXPECT_EQ(ink.y0, 20);
  EXPECT_EQ(ink.width(), 30);
  EXPECT_EQ(ink.height(), 15);
  EXPECT_EQ(b->getPixel32(25, 27), 0xFFFF0000u);
}

TEST(Graphics, StrokeAddsHalfItsThicknessOnEachSide) {
  auto shape = make<Shape>();
  shape->graphics()->lineStyle(4, 0x00FF00);
  shape->graphics()->moveTo(10, 30);
  shape->graphics()->lineTo(50, 30);
  // A threshold of 128 drops pixels that antialiasing covers less than half. The line is 4 thick
  // around y = 30, so it fills rows 28 to 31.
  auto ink = inkOf(*snapshot(*shape, 64, 64), 128);
  EXPECT_EQ(ink.y0, 28);
  EXPECT_EQ(ink.y1, 31);
  EXPECT_NEAR(ink.x0, 8, 1);  // round caps
  EXPECT_NEAR(ink.x1, 51, 1);
}

TEST(Graphics, CircleAndEllipseFillTheirBoxes) {
  struct Case {
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*draw)(Graphics&);
    int x0, y0, w, h;
  } cases[] = {
      {[](Graphics& g) { g.drawCircle(32, 32, 10); }, 22, 22, 20, 20},
      {[](Graphics& g) { g.drawEllipse(4, 10, 40, 20); }, 4, 10, 40, 20},
  };
  for (const Case& c : cases) {
    auto shape = make<Shape>();
    shape->graphics()->beginFill(0x0000FF);
    c.draw(*shape->graphics());
    auto b = snapshot(*shape, 64, 64);
    auto ink = inkOf(*b, 128);
    EXPECT_EQ(ink.x0, c.x0);
    EXPECT_EQ(ink.y0, c.y0);
    EXPECT_EQ(ink.width(), c.w);
    EXPECT_EQ(ink.height(), c.h);
  }
}

TEST(Graphics, FillAlphaIsKeptAndClearRemovesEverything) {
  auto shape = make<Shape>();
  shape->graphics()->beginFill(0xFFFFFF, 0.4);
  shape->graphics()->drawRect(0, 0, 8, 8);
  // The fill was not closed with endFill and must be drawn all the same; its alpha is 0.4 * 255 =
  // 102.
  EXPECT_NEAR(static_cast<int>(snapshot(*shape, 8, 8)->getPixel32(4, 4) >> 24), 102, 1);
  shape->graphics()->clear();
  EXPECT_TRUE(inkOf(*snapshot(*shape, 8, 8)).empty());
}

TEST(Graphics, ShapeBoundsAndHitsFollowTheDrawing) {
  auto sprite = make<Sprite>();
  sprite->graphics()->beginFill(0);
  sprite->graphics()->drawCircle(50, 50, 10);
  sprite->setX(100);
  sprite->setScaleX(2);
  // The disc is 20 wide, doubled by the scale to 40. Its centre lies at 100 + 2 * 50 = 200.
  EXPECT_DOUBLE_EQ(sprite->width(), 40);
  EXPECT_DOUBLE_EQ(sprite->height(), 20);
  EXPECT_TRUE(sprite->hitTestPoint(200, 50, true));
  // Inside the bounds but outside the disc.
  EXPECT_TRUE(sprite->hitTestPoint(181, 41, false));
  // In the sprite's own space the point is ((181 - 100) / 2, 41) = (40.5, 41), about 13 from the
  // centre at (50, 50) and so beyond the radius of 10.
  EXPECT_FALSE(sprite->hitTestPoint(181, 41, true));
}

TEST(Graphics, ChildrenAreDrawnOverTheirParentsDrawingWithAlpha) {
  auto parent = make<Sprite>();
  parent->graphics()->beginFill(0xFF0000);
  parent->graphics()->drawRect(0, 0, 20, 20);
  auto child = make<Shape>();
  child->graphics()->beginFill(0x0000FF);
  child->graphics()->drawRect(0, 0, 10, 10);
  child->setX(5);
  child->setY(5);
  child->setAlpha(0.5);
  parent->addChild(child);
  auto b = snapshot(*parent, 20, 20);
  EXPECT_EQ(b->getPixel32(1, 1), 0xFFFF0000u);
  // The child covers 5 to 14 each way. Half blue over opaque red leaves about 128 of each.
  uint32_t mixed = b->getPixel32(8, 8);
  EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xff), 128, 2);
  EXPECT_NEAR(static_cast<int>(mixed & 0xff), 128, 2);
}
