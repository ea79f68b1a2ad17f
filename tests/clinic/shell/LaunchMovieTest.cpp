#include <gtest/gtest.h>

#include <functional>

#include "clinic/shell/Intro_3.h"
#include "clinic/shell/introBall_18.h"
#include "clinic/shell/introKlounascopy_4.h"
#include "clinic/shell/introPlay2_19.h"
#include "platform/app/NativeStage.h"
#include "platform/display/Stage.h"

namespace {

using platform::display::MovieClip;
using platform::display::Stage;
using runtime::make;
using runtime::Ref;

// Each clip of the launch movie on a stage of its own, played for `frames` frames: where it holds.
struct Hold {
  const char* clip;
  std::function<Ref<MovieClip>()> make;
  int frames;
  int frame;
  bool playing;
};

template <class T>
std::function<Ref<MovieClip>()> clip() {
  return [] { return Ref<MovieClip>(make<T>()); };
}

TEST(LaunchMovie, EachClipHoldsOnTheFramesItsScriptsStopAt) {
  const Hold holds[] = {
      {"doctor", clip<clinic::shell::introKlounascopy_4>(), 5, 1, false},
      {"ball", clip<clinic::shell::introBall_18>(), 25, 25, true},
      {"ball", clip<clinic::shell::introBall_18>(), 60, 26, false},
      {"heart", clip<clinic::shell::introPlay2_19>(), 6, 6, true},
      {"heart", clip<clinic::shell::introPlay2_19>(), 30, 7, false},
      {"intro", clip<clinic::shell::Intro_3>(), 137, 137, true},
      {"intro", clip<clinic::shell::Intro_3>(), 400, 138, false},
  };
  for (const Hold& hold : holds) {
    SCOPED_TRACE(std::string(hold.clip) + " after " + std::to_string(hold.frames));
    auto stage = make<Stage>(make<platform::app::NativeStage>(640, 960));
    Ref<MovieClip> movie = hold.make();
    stage->addChild(movie);
    for (int i = 0; i < hold.frames; ++i) stage->advanceTimelines();
    EXPECT_EQ(movie->currentFrame(), hold.frame);
    EXPECT_EQ(movie->isPlaying(), hold.playing);
  }
}

// The doctor inside the intro: the intro's scripts move it between its labels, and its own
// scripts hold it on its first frame, after the blink and at the end of the smile.
TEST(LaunchMovie, TheIntroStepsTheDoctorThroughItsLabels) {
  struct Step {
    int introFrame;
    const char* label;  // null: before its first label
    bool doctorPlaying;
  };
  const Step steps[] = {
      {8, nullptr, false}, {9, "eyes", true},   {20, "eyes", false},   {66, "after", false},
      {80, "fall", false}, {90, "smile", true}, {120, "smile", false},
  };
  auto stage = make<Stage>(make<platform::app::NativeStage>(640, 960));
  auto intro = make<clinic::shell::Intro_3>();
  stage->addChild(intro);
  int played = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.introFrame);
    for (; played < step.introFrame; ++played) stage->advanceTimelines();
    ASSERT_EQ(intro->currentFrame(), step.introFrame);
    const runtime::Value label = intro->clown->currentLabel();
    if (step.label) {
      EXPECT_EQ(label.toString(), step.label);
    } else {
      EXPECT_TRUE(label.isNull());
    }
    EXPECT_EQ(intro->clown->isPlaying(), step.doctorPlaying);
  }
  EXPECT_EQ(intro->clown->currentFrame(), 28);
}

}  // namespace
