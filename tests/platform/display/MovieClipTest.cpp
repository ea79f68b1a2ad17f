/*
 * Drives a five-frame MovieClip on a Stage by advancing the timelines by hand, and checks looping,
 * frame scripts, labels and keyframe children. The fixture's frame scripts append the current
 * frame number to a shared list, which serves as the trace of the frames played.
 */
#include <gtest/gtest.h>

#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "runtime/core/Error.h"

using namespace platform::display;
using runtime::make;
using runtime::Ref;

namespace {

struct Timeline : ::testing::Test {
  Ref<Stage> stage = make<Stage>(make<platform::app::NativeStage>(100, 100));
  Ref<MovieClip> clip = make<MovieClip>(5);
  std::vector<int> entered;
  void SetUp() override {
    // Scripts are attached by zero-based index while currentFrame counts from one, so the script
    // at index 0 records 1.
    for (int f = 0; f < 5; ++f)
      clip->addFrameScript(f, runtime::fn([this] { entered.push_back(clip->currentFrame()); }));
    clip->addFrameLabel(3, "eyes");
    stage->addChild(clip);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) stage->advanceTimelines();
  }
};

}  // namespace

TEST_F(Timeline, PlaysFromTheFirstFrameAndLoops) {
  frames(7);
  EXPECT_EQ(entered, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
}

TEST_F(Timeline, ScriptsCanStopAndGoToLabels) {
  clip->addFrameScript(1, runtime::fn([this] { clip->stop(); }));
  // The second advance enters frame 2, where the script stops the clip; the last two change
  // nothing.
  frames(4);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_FALSE(clip->isPlaying());
  clip->gotoAndPlay("eyes");
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_EQ(clip->currentLabel().toString(), "eyes");
  frames(1);
  EXPECT_EQ(clip->currentFrame(), 4);
  // Frame 4 has no label of its own, so currentLabel carries on the one from frame 3 while
  // currentFrameLabel is null.
  EXPECT_EQ(clip->currentLabel().toString(), "eyes");
  EXPECT_TRUE(clip->currentFrameLabel().isNull());
  clip->gotoAndStop(1);
  EXPECT_TRUE(clip->currentLabel().isNull());
  try {
    clip->gotoAndStop("nowhere");
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->errorID(), 2109);
  }
}

TEST_F(Timeline, ClipsOffTheStageDoNotPlay) {
  stage->removeChild(clip);
  frames(3);
  EXPECT_TRUE(entered.empty());
}

TEST_F(Timeline, KeyframesSwapTheTimelineChildrenAndNamedChildrenAreProperties) {
  auto clown = make<MovieClip>();
  clown->setName("clown");
  auto ball = make<Sprite>();
  clip->setKeyframe(1, {clown});
  clip->setKeyframe(3, {clown, ball});
  EXPECT_EQ(clip->numChildren(), 1);
  EXPECT_EQ(clip->getProperty("clown").as<MovieClip>(), clown.get());
  clip->gotoAndStop(3);
  EXPECT_EQ(clip->numChildren(), 2);
  // Frame 2 has no keyframe and takes its children from frame 1, so going back removes the ball.
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->numChildren(), 1);
  EXPECT_EQ(ball->parent(), nullptr);
}
