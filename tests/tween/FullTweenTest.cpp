/*
 * Checks how FullTween's repeats, yoyo, events and static helpers behave over time. Tests of
 * positions hold a tween paused and place it by hand with totalTime or progress, while tests of
 * callbacks and of groups of tweens let them run and advance the clock with step, in milliseconds
 * against durations in seconds. Callbacks append words to a Log, so one comparison proves both
 * their order and their number. Steps add up within a test, so an expectation depends on the steps
 * before it.
 */
#include <gtest/gtest.h>
#include "tween/FullTween.h"

#include "PluginKit.h"
#include "platform/display/Sprite.h"
#include "tween/TweenTimeline.h"
#include "tween/events/TweenEvent.h"

namespace tween_test {

class FullTweenTest : public PluginTest {};

// Duration 1, repeat 2, repeatDelay 0.5: total 4.
TEST_F(FullTweenTest, RepeatAndRepeatDelayPlaceTheCycle) {
  struct Case {
    double total;
    bool yoyo;
    int cycle;
    double time;
  };
  // A cycle takes 1 s plus the 0.5 s pause, so cycles begin at 0, 1.5 and 3. During a pause the
  // time rests where the cycle ended, at 1, or at 0 when yoyo ran it backwards, as at 2.8. Exactly
  // 1.5 still counts as cycle 0. At 2.25 the tween is 0.75 into a reversed cycle, which gives
  // 0.25. A total of 9 is held to the end at 4.
  for (Case c : {Case{1.25, false, 0, 1}, Case{1.5, false, 0, 1}, Case{1.6, false, 1, 0.1},
                 Case{1.6, true, 1, 0.9}, Case{2.25, true, 1, 0.25}, Case{2.8, true, 1, 0},
                 Case{3.6, false, 2, 0.6}, Case{4, false, 2, 1}, Case{9, true, 2, 1}}) {
    auto target = box();
    auto t = FullTween::to(target, 1,
                           vars({{"x", 10},
                                 {"repeat", 2},
                                 {"repeatDelay", 0.5},
                                 {"yoyo", c.yoyo},
                                 {"ease", tween::easing::Linear::easeNone()},
                                 {"paused", true}}));
    EXPECT_EQ(t->totalDuration(), 4);
    t->totalTime(c.total, true);
    SCOPED_TRACE(c.total);
    EXPECT_EQ(t->_cycle, c.cycle);
    EXPECT_NEAR(t->time(), c.time, 1e-9);
    EXPECT_NEAR(target->x(), 10 * c.time, 1e-9);
  }
}

TEST_F(FullTweenTest, CallbacksRunOncePerCycleChangeAndCompletionAtTheLastCycle) {
  auto target = box();
  Log log;
  FullTween::to(target, 1,
                vars({{"x", 10},
                      {"repeat", 2},
                      {"repeatDelay", 0.5},
                      {"onStart", note(log, "start")},
                      {"onRepeat", note(log, "repeat")},
                      {"onComplete", note(log, "complete")}}));
  // 1200 ms lies in the pause after the first cycle, so no repeat is due yet.
  step(1200);
  step(400);  // cycle 1
  EXPECT_EQ(log, (Log{"start", "repeat"}));
  step(2600);  // jumps over cycle 2 to the end
  // A further step past the end shows that completion is not reported a second time.
  step(500);
  EXPECT_EQ(log, (Log{"start", "repeat", "repeat", "complete"}));
  EXPECT_EQ(target->x(), 10);
}

TEST_F(FullTweenTest, AJumpOverSeveralCyclesReportsOneRepeat) {
  Log log;
  auto t = FullTween::to(
      box(), 1, vars({{"x", 1}, {"repeat", 5}, {"onRepeat", note(log, "r")}, {"paused", true}}));
  t->totalTime(0.5);
  // The move from cycle 0 to cycle 3 passes three boundaries within one call.
  t->totalTime(3.7);
  EXPECT_EQ(log, Log{"r"});
}

TEST_F(FullTweenTest, YoyoWithOneRepeatEndsAtTheStart) {
  auto target = box(5);
  FullTween::to(target, 1, vars({{"x", 10}, {"repeat", 1}, {"yoyo", true}}));
  // Two cycles, 5 to 10 and back, take 2 s: the steps reach the turning point at 1 s and then pass
  // the end.
  step(1000);
  EXPECT_EQ(target->x(), 10);
  step(1500);
  EXPECT_EQ(target->x(), 5);
}

TEST_F(FullTweenTest, EndlessRepeatKeepsItsTotalDuration) {
  auto t = FullTween::to(box(), 1, vars({{"x", 1}, {"repeat", -1}}));
  EXPECT_EQ(t->totalDuration(), 999999999999);
  // An endless tween ignores a new total, and its duration must stay as it was.
  t->totalDuration(5);
  EXPECT_EQ(t->totalDuration(), 999999999999);
  EXPECT_EQ(t->duration(), 1);
  t->repeat(1).repeatDelay(1);
  EXPECT_EQ(t->totalDuration(), 3);
  // The pause is taken off before the rest is shared between the two cycles: (7 - 1) / 2 = 3.
  t->totalDuration(7);
  EXPECT_EQ(t->duration(), 3);
}

TEST_F(FullTweenTest, ProgressPositionsInTheCurrentCycle) {
  auto t =
      FullTween::to(box(), 1, vars({{"x", 1}, {"repeat", 3}, {"yoyo", true}, {"paused", true}}));
  t->totalTime(1.2);
  // This moves within cycle 1 instead of going back to the first. Halfway is the same point in
  // both yoyo directions.
  t->progress(0.5);
  EXPECT_EQ(t->_cycle, 1);
  EXPECT_DOUBLE_EQ(t->progress(), 0.5);
  // Total progress spans all four cycles: 0.75 * 4 = 3.
  t->totalProgress(0.75);
  EXPECT_DOUBLE_EQ(t->totalTime(), 3);
}

TEST_F(FullTweenTest, ListenersHearEventsInOrderWithTheTweenAsTarget) {
  Log log;
  runtime::Object* seen = nullptr;
  auto listener = runtime::restFn(1, [&](std::span<const Value> args) {
    auto* e = args[0].as<tween::events::TweenEvent>();
    log.push_back(e->type());
    seen = e->target().get();
    return Value();
  });
  auto t = FullTween::to(box(), 1,
                         vars({{"x", 1},
                               {"repeat", 1},
                               {"onStartListener", listener},
                               {"onRepeatListener", listener},
                               {"onCompleteListener", listener}}));
  t->addEventListener("change", listener);
  step(500);
  EXPECT_EQ(log, (Log{"start", "change"}));
  // The clock reaches 1200 ms, in the second cycle, and then 2200 ms, past the 2 s end. In both
  // renders the change is reported before the repeat or the completion.
  step(700);
  step(1000);
  EXPECT_EQ(log, (Log{"start", "change", "change", "repeat", "change", "complete"}));
  EXPECT_EQ(seen, t.get());
  EXPECT_TRUE(t->hasEventListener("complete"));
  t->invalidate();
  EXPECT_FALSE(t->_hasUpdateListener);
}

TEST_F(FullTweenTest, ZeroDurationWithAListenerSettingReportsAtConstruction) {
  Log log;
  auto listener = runtime::restFn(1, [&](std::span<const Value> args) {
    log.push_back(args[0].as<platform::events::Event>()->type());
    return Value();
  });
  // The listeners have to come in through the settings: the events fire before a caller could add
  // a listener to the returned tween.
  FullTween::to(box(), 0,
                vars({{"x", 1},
                      {"immediateRender", true},
                      {"onCompleteListener", listener},
                      {"onUpdateListener", listener}}));
  EXPECT_EQ(log, (Log{"change", "complete"}));
}

TEST_F(FullTweenTest, KillAllSeparatesDelayedCallsFromTweens) {
  Log log;
  auto f = note(log, "called");
  auto target = box();
  FullTween::delayedCall(1, f);
  FullTween::to(target, 1, vars({{"x", 10}}));
  // These flags stop the tween without completing it and spare the delayed call, which still runs
  // at 1 s.
  FullTween::killAll(false, true, false);
  step(1200);
  EXPECT_EQ(target->x(), 0);
  EXPECT_EQ(log, Log{"called"});
  FullTween::delayedCall(1, f);
  FullTween::killDelayedCallsTo(f);
  step(1200);
  EXPECT_EQ(log, Log{"called"});
}

TEST_F(FullTweenTest, KillAllCanCompleteAndPauseAllCanResume) {
  auto a = box();
  Log log;
  FullTween::to(a, 1, vars({{"x", 10}, {"onComplete", note(log, "done")}}));
  step(100);
  FullTween::pauseAll();
  step(500);
  // Read after the pause, so the comparison is about resuming, which must not move the target by
  // itself.
  double x = a->x();
  FullTween::resumeAll();
  EXPECT_EQ(a->x(), x);
  FullTween::killAll(true);
  EXPECT_EQ(a->x(), 10);
  EXPECT_EQ(log, Log{"done"});
}

TEST_F(FullTweenTest, StaggerDelaysAndCallsOnCompleteAllOnceAfterTheLastOwnCallback) {
  Log log;
  auto targets = make<Array>(std::initializer_list<Value>{box(), box(), box()});
  auto tweens = FullTween::staggerTo(
      targets, 1, vars({{"x", 1}, {"delay", 1}, {"onComplete", note(log, "own")}}), 0.2,
      note(log, "all"));
  ASSERT_EQ(tweens.size(), 3u);
  // Each target waits 0.2 s longer than the one before, on top of the common delay of 1. The last
  // tween ends at 2.4 s, within the first step.
  EXPECT_DOUBLE_EQ(tweens[0]->delay(), 1);
  EXPECT_DOUBLE_EQ(tweens[1]->delay(), 1.2);
  EXPECT_DOUBLE_EQ(tweens[2]->delay(), 1.4);
  step(3000);
  step(100);
  EXPECT_EQ(log, (Log{"own", "own", "own", "all"}));
  EXPECT_TRUE(FullTween::staggerTo(make<Array>(), 1, vars({}), 0, note(log, "x")).empty());
}

TEST_F(FullTweenTest, GlobalTimeScaleRejectsZero) {
  EXPECT_EQ(FullTween::globalTimeScale(Value(0)), 0.0001);
  EXPECT_EQ(FullTween::globalTimeScale(), 0.0001);
  auto target = box();
  FullTween::globalTimeScale(Value(2));
  FullTween::to(target, 1, vars({{"x", 10}, {"ease", tween::easing::Linear::easeNone()}}));
  // At double speed 250 ms cover half of the 1 s tween.
  step(250);
  EXPECT_NEAR(target->x(), 5, 1e-6);
  // The scale is shared by everything that runs, so it is put back to normal before the test ends.
  FullTween::globalTimeScale(Value(1));
}

TEST_F(FullTweenTest, UpdateToContinuesWithoutAJump) {
  auto target = box();
  auto t = at(target, vars({{"x", 100}}), 0.5);
  EXPECT_EQ(target->x(), 50);
  // The rest of the tween now leads from the current 50 to 150, as a straight line from -50 to 150
  // would: -50 + 200 * 0.75 = 100.
  t->updateTo(vars({{"x", 150}}));
  t->totalTime(0.5, true);
  EXPECT_EQ(target->x(), 50);
  t->totalTime(0.75, true);
  EXPECT_DOUBLE_EQ(target->x(), 100);
  t->totalTime(1, true);
  EXPECT_DOUBLE_EQ(target->x(), 150);
}

TEST_F(FullTweenTest, UpdateToNearTheEndKeepsTheStart) {
  auto target = box();
  auto t = at(target, vars({{"x", 100}}), 0.999);
  // Keeping the current 99.9 with only 0.001 of the tween left would need a start near -99900, so
  // the original start is kept and the value may jump.
  t->updateTo(vars({{"x", 200}}));
  t->totalTime(0, true);
  EXPECT_NEAR(target->x(), 0, 1e-9);
  t->totalTime(1, true);
  EXPECT_EQ(target->x(), 200);
}

TEST_F(FullTweenTest, IsTweeningIgnoresATweenStillInItsDelay) {
  auto target = box();
  FullTween::to(target, 1, vars({{"x", 1}, {"delay", 1}}));
  step(100);
  EXPECT_FALSE(FullTween::isTweening(target));
  step(1000);
  EXPECT_TRUE(FullTween::isTweening(target));
}

TEST_F(FullTweenTest, GetAllTweensListsTimelineChildrenDepthFirst) {
  auto timeline = make<tween::TweenTimeline>();
  auto inner = FullTween::to(box(), 1, vars({{"x", 1}}));
  timeline->append(inner);
  auto outer = FullTween::to(box(), 1, vars({{"x", 1}}));
  auto all = FullTween::getAllTweens(true);
  std::vector<tween::core::Animation*> got;
  for (auto& a : all) got.push_back(a.get());
  std::vector<tween::core::Animation*> want{timeline.get(), inner.get(), outer.get()};
  EXPECT_EQ(got, want);
}

TEST_F(FullTweenTest, KillChildTweensOfStopsTweensInsideTheContainer) {
  auto parent = make<platform::display::Sprite>();
  auto child = make<Painted>();
  parent->addChild(child);
  auto outside = make<Painted>();
  FullTween::to(child, 1, vars({{"x", 10}}));
  FullTween::to(outside, 1, vars({{"x", 10}}));
  // Called before the first step, so the child never leaves 0.
  FullTween::killChildTweensOf(parent.get());
  step(500);
  EXPECT_EQ(child->x(), 0);
  EXPECT_GT(outside->x(), 0);
}

TEST_F(FullTweenTest, FromRunsBackwardsWithRepeats) {
  auto target = box(10);
  FullTween::from(target, 1,
                  vars({{"x", 0}, {"repeat", 1}, {"ease", tween::easing::Linear::easeNone()}}));
  EXPECT_EQ(target->x(), 0);
  // The second cycle begins again at 0 and is half done at 1.5 s.
  step(1500);
  EXPECT_NEAR(target->x(), 5, 1e-9);
}

}  // namespace tween_test
