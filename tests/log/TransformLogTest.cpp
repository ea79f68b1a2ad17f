/*
 * Exercises TransformLog, which draws a pivot, a bounds frame and outlines of registered objects
 * over a native stage. The suite initialises it once with factor 0.5, so engine coordinates come
 * out doubled in native pixels. Its state is reached through static calls and carries over from
 * test to test, and the before-init test only holds if it runs ahead of that setup. Outlines take
 * on their object's transform when refresh() lets frames run.
 */
#include "log/TransformLog.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "runtime/core/Error.h"

namespace logs {
namespace {

using runtime::make;

// A display object that carries a caption.
class Titled : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  std::string title;
};

// Registering title by name is what lets setArea find the caption on an object whose C++ type it
// cannot know.
RUNTIME_DEFINE_CLASS(Titled, "logs_test::Titled",
                     c.base<engine::display::Sprite>().variable("title", &Titled::title))

// Runs first: nothing is initialised yet in this process.
TEST(TransformLogBeforeInit, MarkersFailWithTheNullReferenceError) {
  EXPECT_THROW(TransformLog::setPoint(1, 2), runtime::Exception);
  EXPECT_THROW(TransformLog::hideBounds(), runtime::Exception);
  EXPECT_THROW(make<TransformLog>(), runtime::Exception);
}

class TransformLogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::app::Clock::setVirtual(true);
    stage = make<platform::display::Stage>(make<platform::app::NativeStage>(640, 960));
    TransformLog::init(*stage, make<platform::geom::Rectangle>(0, 0, 640, 960), 0.5);
  }
  // Releases the stage when the suite ends instead of leaving it to static destruction at process
  // exit.
  static void TearDownTestSuite() { stage = nullptr; }
  // At 1000/60 ms a frame, 50 ms makes three frames.
  static void refresh() { platform::app::Application::instance().advance(50); }
  static inline runtime::Ref<platform::display::Stage> stage;
};

TEST_F(TransformLogTest, PointIsShownInNativePixels) {
  Pivot& pivot = *TransformLog::pivot2();
  EXPECT_FALSE(pivot.visible());
  TransformLog::setPoint(100, 40);
  EXPECT_TRUE(pivot.visible());
  // Divided by the factor: 100 / 0.5 = 200 and 40 / 0.5 = 80.
  EXPECT_EQ(pivot.x(), 200);
  EXPECT_EQ(pivot.y(), 80);
  TransformLog::hidePoint();
  EXPECT_FALSE(pivot.visible());
  EXPECT_EQ(pivot.x(), 200);
}

TEST_F(TransformLogTest, BoundsWithoutARectangleStayWhereTheyWere) {
  Borders& borders = *TransformLog::borders();
  TransformLog::showBounds(make<platform::geom::Rectangle>(10, 20, 30, 40));
  EXPECT_DOUBLE_EQ(borders.x(), 20);
  EXPECT_DOUBLE_EQ(borders.height(), 80);
  TransformLog::hideBounds();
  // A null rectangle shows the frame again with its last geometry, the 10, 20, 30, 40 from above
  // doubled.
  TransformLog::showBounds(nullptr);
  EXPECT_TRUE(borders.visible());
  EXPECT_DOUBLE_EQ(borders.x(), 20);
  EXPECT_DOUBLE_EQ(borders.width(), 60);
}

TEST_F(TransformLogTest, AreasAreRegisteredOnceWithTheirCaption) {
  auto named = make<Titled>();
  named->title = "tooth";
  auto unnamed = make<Titled>();
  auto plain = make<engine::display::Sprite>();
  // Areas from other tests may already be listed, so entries are counted and indexed from here.
  size_t before = TransformLog::areasList().size();
  TransformLog::setArea(*named);
  TransformLog::setArea(*named);
  TransformLog::setArea(*unnamed);
  TransformLog::setArea(*plain);
  const auto& list = TransformLog::areasList();
  // Four calls but three distinct objects: the repeated one adds no entry.
  ASSERT_EQ(list.size(), before + 3);
  EXPECT_TRUE(list[before].area->title->visible());
  EXPECT_EQ(list[before].area->title->txt->text(), "tooth");
  // An empty title and a missing title property both hide the caption.
  EXPECT_FALSE(list[before + 1].area->title->visible());
  EXPECT_FALSE(list[before + 2].area->title->visible());
  refresh();  // objects without a parent are skipped
}

TEST_F(TransformLogTest, FrameFollowsRotationAndHorizontalScale) {
  auto engineStage = make<engine::display::Stage>(320, 480);
  auto obj = make<engine::display::Sprite>();
  // The object needs a parent, since a refresh skips objects without one.
  engineStage->addChild(obj.get());
  obj->setX(50);
  obj->setY(60);
  obj->setRotation(std::numbers::pi / 6);
  obj->setScaleX(2);
  TransformLog::setArea(*obj);
  refresh();
  const Area& frame = *TransformLog::areasList().back().area;
  EXPECT_DOUBLE_EQ(frame.x(), 100);
  EXPECT_DOUBLE_EQ(frame.y(), 120);
  EXPECT_NEAR(frame.area->scaleX(), 4, 1e-9);
  // The object's own scaleY was never set, yet both axes read 2 / 0.5 = 4: the frame uses the
  // horizontal scale for both.
  EXPECT_NEAR(frame.area->scaleY(), 4, 1e-9);
  EXPECT_NEAR(frame.area->rotation(), 30, 1e-9);
  // Position is set on the outer frame, while rotation (in degrees) and scale go to the inner
  // area, which stays at 0.
  EXPECT_EQ(frame.area->x(), 0);
}

}  // namespace
}  // namespace logs
