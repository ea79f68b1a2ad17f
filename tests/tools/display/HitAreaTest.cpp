/*
 * Pins the circular hit test, which works on distance from the area's origin and a radius tied to
 * its scale, and the helper pictures that mark such points. The distance tests run on bare
 * objects, while those that build pictures use the engine fixture. Together they show that a
 * picture never decides what is hit.
 */
#include "tools/display/HitArea.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "platform/display/BitmapData.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "testkit/EngineFixture.h"
#include "tools/display/EImage.h"
#include "tools/display/Marker.h"

namespace tools::display {
namespace {

using platform::geom::Point;

// Points lie on the x axis, so `px` is itself the distance from the area's origin.
struct HitCase {
  double radius;  // NaN: left at its default
  double px;
  bool hits;
};

class HitAreaHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitAreaHits, TestsTheDistanceStrictly) {
  const HitCase& c = GetParam();
  auto area = runtime::make<HitArea>("mouth");
  // NaN compares unequal even to itself, so the marker for "not set" has to be found with isnan.
  if (!std::isnan(c.radius)) area->setRadius(c.radius);
  EXPECT_EQ(area->hit(Point(c.px, 0)), c.hits) << c.radius << " " << c.px;
}

// The limit itself is a miss: 29.9 hits with radius 30, but 30 does not. A radius of 0 therefore
// misses even its own centre. An area left at its default hits up to, but not including, 50.
INSTANTIATE_TEST_SUITE_P(Table, HitAreaHits,
                         ::testing::Values(HitCase{NAN, 49, true}, HitCase{NAN, 50, false},
                                           HitCase{30, 29.9, true}, HitCase{30, 30, false},
                                           HitCase{0, 0, false}));

TEST(HitArea, RadiusReadsBackWhatWasSetAndScales) {
  auto area = runtime::make<HitArea>();
  EXPECT_EQ(area->radius(), 100);
  EXPECT_EQ(area->title, "");
  area->setRadius(30);
  // The scale is the radius over 50, so 30 / 50 = 0.6 on both axes.
  EXPECT_DOUBLE_EQ(area->scaleX(), 0.6);
  EXPECT_DOUBLE_EQ(area->scaleY(), 0.6);
  EXPECT_EQ(area->radius(), 30);
}

TEST(HitArea, DistanceAndGlobalHit) {
  auto area = runtime::make<HitArea>();
  area->setX(3);
  area->setY(4);
  // The point is in the parent's space, as the area's own position (3, 4) counts: a 3-4-5
  // triangle.
  EXPECT_EQ(area->distance(Point(0, 0)), 5);

  auto stage = runtime::make<engine::display::Stage>(320, 480);
  auto container = runtime::make<engine::display::Sprite>();
  stage->addChild(container.get());
  container->setX(100);
  auto centred = runtime::make<HitArea>();
  container->addChild(centred.get());
  // The container's shift puts the area at stage x 100, so the stage origin is 100 away, beyond
  // the default reach of 50.
  EXPECT_TRUE(centred->globalHit(Point(100, 0)));
  EXPECT_FALSE(centred->globalHit(Point(0, 0)));
  auto orphan = runtime::make<HitArea>();
  // Without a parent there is no space to convert the stage point into.
  EXPECT_THROW(orphan->globalHit(Point()), runtime::Exception);
}

class ToolPictures : public testkit::EngineFixture {};

TEST_F(ToolPictures, ShowAddsOneCentredPicture) {
  auto area = runtime::make<HitArea>();
  area->show();
  area->show();
  ASSERT_EQ(area->numChildren(), 1);
  EXPECT_EQ(area->image->pivotX(), area->image->width() / 2);
  EXPECT_EQ(area->image->pivotY(), area->image->height() / 2);
  // The hit test ignores the picture's own size.
  EXPECT_TRUE(area->hit(Point(49, 0)));
}

TEST_F(ToolPictures, MarkerCentresItsPictureAtSevenTenths) {
  auto marker = runtime::make<Marker>(5, 6);
  EXPECT_EQ(marker->x(), 5);
  EXPECT_EQ(marker->y(), 6);
  ASSERT_EQ(marker->numChildren(), 1);
  auto* image = static_cast<engine::display::Image*>(marker->getChildAt(0));
  EXPECT_DOUBLE_EQ(image->scaleX(), 0.7);
  // The pivot is in the picture's unscaled units, so it is half the texture width whatever the
  // scale.
  EXPECT_DOUBLE_EQ(image->pivotX(), image->texture()->width() / 2);
}

TEST_F(ToolPictures, EImageMarkerFollowsThePivot) {
  auto bitmap = runtime::make<platform::display::BitmapData>(8, 8, true, 0xFFFF0000);
  auto texture = engine::textures::Texture::fromBitmapData(bitmap, false);
  auto plain = runtime::make<EImage>(texture);
  EXPECT_EQ(plain->numChildren(), 1);
  auto shown = runtime::make<EImage>(texture, true);
  ASSERT_EQ(shown->numChildren(), 2);
  EXPECT_EQ(shown->getChildAt(1), shown->marker.get());
  // One pivot goes through the setter and the other through a property set by name; both routes
  // must move the marker.
  shown->setPivotX(20);
  runtime::setProperty(runtime::Value(shown), "pivotY", 30);
  EXPECT_EQ(shown->marker->x(), 20);
  EXPECT_EQ(shown->marker->y(), 30);
  EXPECT_EQ(shown->pivotY(), 30);
}

}  // namespace
}  // namespace tools::display
