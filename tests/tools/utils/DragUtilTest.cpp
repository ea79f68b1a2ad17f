/*
 * Drives the drag helper with simulated touches and checks both the object and the text it prints.
 * Each test gets a fresh sprite at (40, 30), registers it and sends began, moved and ended
 * touches, often while standard output is captured. DragUtil and TransformLog keep static state,
 * so the log is set up once for the suite and list sizes are compared with an earlier count.
 */
#include "tools/utils/DragUtil.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "engine/display/Stage.h"
#include "log/TransformLog.h"
#include "testkit/EngineFixture.h"
#include "testkit/TouchKit.h"

namespace tools::utils {
namespace {

using runtime::make;
using testkit::touch;

class DragUtilTest : public testkit::EngineFixture {
 protected:
  static void SetUpTestSuite() {
    // This function hides the base version, so the engine's suite setup has to be called
    // explicitly.
    EngineFixture::SetUpTestSuite();
    native = make<platform::display::Stage>(make<platform::app::NativeStage>(640, 960));
    logs::TransformLog::init(*native, nullptr, 1);
  }
  void SetUp() override {
    EngineFixture::SetUp();
    world = make<engine::display::Stage>(320, 480);
    obj = make<engine::display::Sprite>();
    world->addChild(obj.get());
    obj->setX(40);
    obj->setY(30);
  }
  // The lines traced while `f` runs.
  template <class F>
  static std::string traced(F f) {
    ::testing::internal::CaptureStdout();
    f();
    return ::testing::internal::GetCapturedStdout();
  }

  // Static because the log is initialised on this stage once and uses it in all the tests.
  static inline runtime::Ref<platform::display::Stage> native;
  runtime::Ref<engine::display::Stage> world;
  runtime::Ref<engine::display::Sprite> obj;
};

TEST_F(DragUtilTest, ObjectFollowsTheFingerAndEveryStepIsReported) {
  DragUtil::initDrag(*obj);
  std::string out = traced([&] {
    touch(*obj, "began", 50, 50);
    touch(*obj, "moved", 60, 80);
  });
  // The object moves by the finger's travel and does not jump to the finger: (50, 50) to (60, 80)
  // adds (10, 30) to (40, 30). Both began and moved print a line, which is why the old position is
  // reported first.
  EXPECT_EQ(obj->x(), 50);
  EXPECT_EQ(obj->y(), 60);
  EXPECT_EQ(out,
            "{ x: 40, y:30, rotation:0, scaleX:1, scaleY:1}\n"
            "{ x: 50, y:60, rotation:0, scaleX:1, scaleY:1}\n");
  EXPECT_TRUE(logs::TransformLog::pivot2()->visible());
  EXPECT_EQ(logs::TransformLog::pivot2()->x(), 50);
  touch(*obj, "ended", 60, 80);
  EXPECT_FALSE(logs::TransformLog::pivot2()->visible());
  EXPECT_EQ(DragUtil::state().moveState, 0);
}

TEST_F(DragUtilTest, ShiftTurnsAndControlScales) {
  DragUtil::initDrag(*obj);
  obj->setRotation(0.25);
  obj->setScaleY(3);
  traced([&] {
    touch(*obj, "began", 50, 30, true);
    touch(*obj, "moved", 40, 40, true);
  });
  // Seen from the object at (40, 30), the touch goes from straight right to straight down, a
  // quarter turn, which is added to the existing 0.25.
  EXPECT_NEAR(obj->rotation(), 0.25 + std::numbers::pi / 2, 1e-12);
  traced([&] {
    touch(*obj, "began", 50, 30, false, true);
    touch(*obj, "moved", 60, 30, false, true);
  });
  EXPECT_DOUBLE_EQ(obj->scaleX(), 2);
  // The touch's distance from the position grows from 10 to 20, which doubles the x scale of 1.
  // The y scale takes the same value, so its earlier 3 is lost.
  EXPECT_DOUBLE_EQ(obj->scaleY(), 2);
  // A scale gesture that began on the position itself leaves the scale alone.
  traced([&] {
    touch(*obj, "began", 40, 30, false, true);
    touch(*obj, "moved", 70, 30, false, true);
  });
  // The starting distance here is 0, so there is no ratio to scale by.
  EXPECT_DOUBLE_EQ(obj->scaleX(), 2);
}

TEST_F(DragUtilTest, RegistrationIsOncePerObject) {
  DragUtil::initDrag(*obj);
  // The list may hold objects from earlier tests, so only differences from this count mean
  // anything.
  size_t count = DragUtil::state().dragObjects->size();
  DragUtil::initDrag(*obj);
  EXPECT_EQ(DragUtil::state().dragObjects->size(), count);
  DragUtil::stopDrag(*obj);
  // Stopping only takes the object off the list. Registering again afterwards puts it back once.
  EXPECT_EQ(DragUtil::state().dragObjects->size(), count - 1);
  traced([&] {
    touch(*obj, "began", 50, 50);
    touch(*obj, "moved", 51, 50);
  });
  EXPECT_EQ(obj->x(), 41);  // the listener stays
  DragUtil::initDrag(*obj);
  EXPECT_EQ(DragUtil::state().dragObjects->size(), count);
}

TEST_F(DragUtilTest, ReportRoundsToTwoDecimalsAndNamesNamedObjects) {
  DragUtil::initDrag(*obj);
  obj->setX(3.14159);
  obj->setY(7);
  // The report callback can be called directly, without a touch. It prints 7 without decimals and
  // turns -0.006 into -0.01, and a name, if set, goes in front.
  EXPECT_EQ(traced([&] { (*DragUtil::onUptade())(obj); }),
            "{ x: 3.14, y:7, rotation:0, scaleX:1, scaleY:1}\n");
  obj->setName("spot");
  obj->setX(-0.006);
  EXPECT_EQ(traced([&] { (*DragUtil::onUptade())(obj); }),
            "spot: { x: -0.01, y:7, rotation:0, scaleX:1, scaleY:1}\n");
}

TEST_F(DragUtilTest, TouchTraceWritesTheClassChain) {
  auto bitmap = make<platform::display::BitmapData>(4, 4, true, 0xFFFFFFFF);
  auto image = make<engine::display::Image>(engine::textures::Texture::fromBitmapData(bitmap));
  obj->addChild(image.get());
  DragUtil::initTouchTrace(*obj);
  // The touched image comes first and its parents follow up to the stage, each with its base
  // class. Only the began phase prints; the move below stays silent.
  std::string out = traced([&] { touch(*image, "began", 41, 31); });
  EXPECT_EQ(out,
            "╒═════ Touch ════════════════════════\n"
            "│ Image → Quad\n"
            "│    Sprite → DisplayObjectContainer\n"
            "│      Stage → DisplayObjectContainer\n"
            "╘════════════════════════════════════\n");
  EXPECT_TRUE(traced([&] { touch(*image, "moved", 41, 31); }).empty());
}

TEST_F(DragUtilTest, PivotEditorMovesThePivotWithoutMovingTheObject) {
  DragUtil::initPivotDrag(*obj);
  engine::display::Image& handle = *DragUtil::state().pivotPoint;
  handle.setX(40);
  handle.setY(30);
  std::string out = traced([&] {
    touch(handle, "began", 40, 30);
    touch(handle, "moved", 45, 32);
    touch(handle, "ended", 45, 32);
  });
  // The handle travels (5, 2). Pivot and position both change by that amount, so the sprite's own
  // origin stays at (40, 30) on the stage. The whole gesture prints a single line.
  EXPECT_EQ(out, "{ pivotX: 5, pivotY:2}\n");
  EXPECT_EQ(obj->pivotX(), 5);
  EXPECT_EQ(obj->pivotY(), 2);
  EXPECT_EQ(obj->x(), 45);
  EXPECT_EQ(obj->y(), 32);
  EXPECT_FALSE(DragUtil::state().isDraging);
}

TEST_F(DragUtilTest, OnlyTheFirstConstructionSucceeds) {
  // Ensures that the one permitted instance exists before the direct construction is tried.
  DragUtil::initDrag(*obj);
  EXPECT_THROW(make<DragUtil>(), runtime::Exception);
}

}  // namespace
}  // namespace tools::utils
