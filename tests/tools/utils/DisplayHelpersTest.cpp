/*
 * Covers small display helpers: moving an object to another parent, choosing a fitting scale,
 * picking a random array element, and sizing a view for a screen. The geometry helpers are checked
 * against worked numbers, two of them through tables. Only the stretch test needs the engine
 * fixture, because that helper resizes the running engine's stage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Stage.h"
#include "runtime/core/Random.h"
#include "testkit/EngineFixture.h"
#include "tools/utils/DataUtil.h"
#include "tools/utils/DisplayObjectUtil.h"
#include "tools/utils/DisplayUtils.h"
#include "tools/utils/ScreenUtil.h"

namespace tools::utils {
namespace {

using platform::geom::Rectangle;

// The container's offset and scale must pass into the child, as the new parent has neither. On
// screen, x is 100 + 2 * (10 - 5) = 110 and y is 50 + 10 = 60.
TEST(DisplayObjectUtil, ChangeParentKeepsThePlaceOnScreen) {
  auto stage = runtime::make<engine::display::Stage>(320, 480);
  auto container = runtime::make<engine::display::Sprite>();
  container->setX(100);
  container->setY(50);
  container->setScaleX(2);
  stage->addChild(container.get());
  auto child = runtime::make<engine::display::Sprite>();
  child->setX(10);
  child->setY(10);
  child->setPivotX(5);
  container->addChild(child.get());

  DisplayObjectUtil::changeParent(*child, *stage);
  EXPECT_EQ(child->parent(), stage.get());
  // The container holds index 0, so the moved child is appended behind it.
  EXPECT_EQ(stage->getChildIndex(child.get()), 1);
  // The pivot offset (5 units at scale 2) is folded into the position.
  EXPECT_DOUBLE_EQ(child->x(), 110);
  EXPECT_DOUBLE_EQ(child->y(), 60);
  EXPECT_EQ(child->pivotX(), 0);
  EXPECT_DOUBLE_EQ(child->scaleX(), 2);
}

struct FitCase {
  double w, h, rw, rh;
  bool fill;
  double expected;
};

class FitIntoRect : public ::testing::TestWithParam<FitCase> {};

// The two candidate scales are rw / w and rh / h; fill takes the larger and fit the smaller. For
// 50 x 50 into 100 x 200 they are 2 and 4, so fill gives 4 and fit gives 2.
TEST_P(FitIntoRect, PicksTheCoveringOrFittingScale) {
  const FitCase& c = GetParam();
  double got =
      DisplayUtils::fitIntoRect(Rectangle(0, 0, c.w, c.h), Rectangle(0, 0, c.rw, c.rh), c.fill);
  // NaN is unequal even to itself, so such an expectation needs its own branch.
  if (std::isnan(c.expected))
    EXPECT_TRUE(std::isnan(got));
  else
    EXPECT_DOUBLE_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FitIntoRect,
    ::testing::Values(FitCase{200, 100, 100, 100, true, 1}, FitCase{200, 100, 100, 100, false, 0.5},
                      FitCase{100, 200, 100, 100, true, 1}, FitCase{100, 200, 100, 100, false, 0.5},
                      FitCase{50, 50, 100, 200, true, 4}, FitCase{50, 50, 100, 200, false, 2},
                      // A zero height counts as infinitely wide.
                      FitCase{50, 0, 100, 200, true, INFINITY}));

TEST(DataUtil, RandomFromArray) {
  // A fixed seed makes the 300 draws below the same in each run.
  runtime::Random::seed(3);
  runtime::Array one{runtime::Value("only")};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(DataUtil::randomFromArray(one).toString(), "only");
  runtime::Array three{1, 2, 3};
  // Indexed by the drawn value, 1 to 3, so slot 0 stays unused.
  int seen[4] = {};
  for (int i = 0; i < 300; ++i) ++seen[DataUtil::randomFromArray(three).toInt32()];
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
  EXPECT_TRUE(DataUtil::randomFromArray(runtime::Array()).isUndefined());
}

struct LetterboxCase {
  int w, h;
  double x, y, width, height;
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, CentresTheDesignAspect) {
  const LetterboxCase& c = GetParam();
  platform::display::Stage stage(runtime::make<platform::app::NativeStage>(c.w, c.h));
  auto box = ScreenUtil::getLetterbox(320, 480, stage);
  EXPECT_EQ(box->x, c.x);
  EXPECT_EQ(box->y, c.y);
  EXPECT_EQ(box->width, c.width);
  EXPECT_EQ(box->height, c.height);
}

// The smaller scale wins and the spare space is split. For 768 x 1024 it is 1024 / 480, giving a
// width of 682.67 that appears as 682 and a margin of (768 - 682) / 2 = 43. For 640 x 1136 it is
// 2, leaving (1136 - 960) / 2 = 88 above.
INSTANTIATE_TEST_SUITE_P(Table, Letterbox,
                         ::testing::Values(LetterboxCase{768, 1024, 43, 0, 682, 1024},
                                           LetterboxCase{640, 1136, 0, 88, 640, 960},
                                           LetterboxCase{640, 960, 0, 0, 640, 960}));

class ZoomStretch : public testkit::EngineFixture {};

TEST_F(ZoomStretch, ExtendsTheFreeAxisToTheScreenAspect) {
  struct Case {
    int sw, sh, width, height;
    double zoom;
  };
  for (const Case& c : {Case{640, 1136, 320, 568, 0.5}, Case{1536, 2048, 360, 480, 0.234375},
                        Case{640, 960, 320, 480, 0.5}}) {
    // One design side stays and the other grows. On 640 x 1136 the width stays 320 and the height
    // becomes 320 * 1136 / 640 = 568; on 1536 x 2048 the height stays 480 and the width becomes
    // 360. The zoom is stage units per screen pixel, such as 480 / 2048 = 0.234375.
    double zoom = ScreenUtil::zoomStretch(320, 480, c.sw, c.sh);
    EXPECT_EQ(zoom, c.zoom) << c.sw << "x" << c.sh;
    EXPECT_EQ(engine_->stage()->stageWidth(), c.width);
    EXPECT_EQ(engine_->stage()->stageHeight(), c.height);
  }
}

}  // namespace
}  // namespace tools::utils
