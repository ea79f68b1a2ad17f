/*
 * Draws a small square or a piece of text through filters into a transparent bitmap and reads the
 * pixels to see where blur, glow and shadow put their colour. The square covers pixels 30 to 49
 * each way, and the expected edges are counted from there; inkOf gives the box of touched pixels
 * with both ends included. One test leaves drawing aside and checks that a filter list is copied
 * when it is set and when it is read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Ink.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/filters/BlurFilter.h"
#include "platform/filters/DropShadowFilter.h"
#include "platform/filters/GlowFilter.h"
#include "runtime/core/Array.h"
#include "testkit/ErrorOf.h"

using namespace platform::display;
using namespace platform::filters;
using displaytest::inkOf;
using displaytest::snapshot;
using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {

// A 20 × 20 square at (30, 30) on an 80 × 80 picture, drawn through `filters`.
Ref<BitmapData> square(uint32_t color, std::vector<Value> filters) {
  auto shape = make<Shape>();
  shape->graphics()->beginFill(color);
  shape->graphics()->drawRect(30, 30, 20, 20);
  shape->graphics()->endFill();
  shape->setFilters(make<runtime::Array>(std::move(filters)));
  return snapshot(*shape, 80, 80);
}

uint32_t alphaOf(uint32_t argb) {
  return argb >> 24;
}

}  // namespace

TEST(Filters, BlurSpreadsThePictureByHalfTheBoxEachWay) {
  auto plain = square(0xFFFFFF, {});
  EXPECT_EQ(inkOf(*plain).x0, 30);
  auto blurred = square(0xFFFFFF, {make<BlurFilter>(8, 8, 1)});
  const auto ink = inkOf(*blurred);
  // A box of 8 reaches 4 pixels each way, so the ink grows from 30 to 49 into 26 to 53. The middle
  // stays fully white because the box around it lies wholly inside the square.
  EXPECT_EQ(ink.x0, 26);
  EXPECT_EQ(ink.y1, 53);
  EXPECT_EQ(blurred->getPixel32(40, 40), 0xFFFFFFFFu);
  const uint32_t edge = alphaOf(blurred->getPixel32(29, 40));
  EXPECT_GT(edge, 0u);
  EXPECT_LT(edge, 255u);
  // More passes spread further.
  EXPECT_LT(inkOf(*square(0xFFFFFF, {make<BlurFilter>(8, 8, 3)})).x0, 26);
}

TEST(Filters, GlowsAndShadowsPaintTheirColourAroundOrInsideThePicture) {
  struct Case {
    const char* name;
    Ref<BitmapFilter> filter;
    uint32_t centre;   // the middle of the square
    uint32_t inside;   // one pixel inside its left edge
    bool ringOutside;  // red-tinted pixels just outside the left edge
  };
  const Case cases[] = {
      {"outer glow", make<GlowFilter>(0xFF0000, 1, 8, 8, 2, 1), 0xFF000000, 0xFF000000, true},
      {"knockout glow", make<GlowFilter>(0xFF0000, 1, 8, 8, 2, 1, false, true), 0, 0, true},
      {"inner glow", make<GlowFilter>(0xFF0000, 1, 8, 8, 2, 1, true), 0xFF000000, 0, false},
  };
  for (const Case& c : cases) {
    auto b = square(0x000000, {c.filter});
    EXPECT_EQ(b->getPixel32(40, 40), c.centre) << c.name;
    // Column 28 is outside the square but within the glow's reach; column 30 is the square's
    // first.
    const uint32_t outside = b->getPixel32(28, 40), inside = b->getPixel32(30, 40);
    EXPECT_EQ(alphaOf(outside) > 0, c.ringOutside) << c.name;
    if (c.ringOutside) {
      EXPECT_EQ(outside & 0x00FFFF, 0u) << c.name;  // pure red
    }
    // An inside of 0 stands for no exact colour: a knockout must be empty there, while an inner
    // glow must show some red.
    if (c.inside != 0) {
      EXPECT_EQ(inside, c.inside) << c.name;
    } else if (c.ringOutside) {
      EXPECT_EQ(alphaOf(inside), 0u) << c.name;
    } else {
      EXPECT_GT((inside >> 16) & 0xFF, 0u) << c.name;  // red shows inside the edge
    }
  }
}

TEST(Filters, ADropShadowLiesDistanceAwayAlongItsAngle) {
  // No blur: the shadow is the square's shape moved 6 pixels right, behind the square.
  auto right = square(0xFFFFFF, {make<DropShadowFilter>(6, 0, 0x0000FF, 1, 0, 0)});
  EXPECT_EQ(right->getPixel32(40, 40), 0xFFFFFFFFu);
  // The shadow covers columns 36 to 55. Column 53 is past the square but in the shadow, 57 is past
  // both, and 28 is before both.
  EXPECT_EQ(right->getPixel32(53, 40), 0xFF0000FFu);
  EXPECT_EQ(right->getPixel32(57, 40), 0u);
  EXPECT_EQ(right->getPixel32(28, 40), 0u);
  // Angles turn clockwise on screen, as y grows downwards: 90 degrees moves the shadow down by 6
  // rows.
  auto down = square(0xFFFFFF, {make<DropShadowFilter>(6, 90, 0x0000FF, 1, 0, 0)});
  EXPECT_EQ(down->getPixel32(40, 53), 0xFF0000FFu);
  EXPECT_EQ(down->getPixel32(53, 40), 0u);
  // Hiding the object leaves the shadow alone.
  auto hidden =
      square(0xFFFFFF, {make<DropShadowFilter>(6, 0, 0x0000FF, 1, 0, 0, 1, 1, false, false, true)});
  // Column 32 belongs to the square alone and is now empty; column 40 belongs to both and shows
  // the shadow that the square used to cover.
  EXPECT_EQ(hidden->getPixel32(32, 40), 0u);
  EXPECT_EQ(hidden->getPixel32(40, 40), 0xFF0000FFu);
}

TEST(Filters, TheListIsCopiedBothWaysAndTakesOnlyFilters) {
  auto shape = make<Shape>();
  auto glow = make<GlowFilter>();
  shape->setFilters(make<runtime::Array>(std::vector<Value>{glow}));
  // Changing the filter after it was set must not reach the shape, which goes on giving the
  // default blur of 6.
  glow->blurX = 30;
  auto read = shape->filters();
  ASSERT_EQ(read->length(), 1u);
  auto copy = read->get(0).asRef<GlowFilter>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->blurX, 6);
  copy->blurX = 40;
  EXPECT_EQ(shape->filters()->get(0).asRef<GlowFilter>()->blurX, 6);
  EXPECT_EQ(testkit::describedErrorOf([&] {
              shape->setFilters(make<runtime::Array>(std::vector<Value>{glow, 1}));
            }),
            "ArgumentError: Error #2005: Parameter 1 is of the incorrect type. Should be type "
            "Filter.");
  // One wrong element rejects the whole list, and the filters set before stay in place.
  EXPECT_EQ(shape->filters()->length(), 1u);
  // Null removes the filters, yet reading them gives an empty list and not null.
  shape->setFilters(nullptr);
  EXPECT_EQ(shape->filters()->length(), 0u);
}

TEST(Filters, TextDrawnWithAGlowCoversMoreThanWithout) {
  auto text = make<TextField>();
  text->setDefaultTextFormat(make<TextFormat>("Verdana", 20, 0x000000));
  text->setText("Hi");
  text->setWidth(80);
  text->setHeight(40);
  const auto plain = inkOf(*snapshot(*text, 80, 40));
  text->setFilters(make<runtime::Array>(std::vector<Value>{make<GlowFilter>(0xFFFF00, 1, 6, 6)}));
  const auto glowing = inkOf(*snapshot(*text, 80, 40));
  // The plain text must start right of column 0 for this to hold, as ink beyond the bitmap's edge
  // is cut off.
  EXPECT_LT(glowing.x0, plain.x0);
  EXPECT_GT(glowing.x1, plain.x1);
}
