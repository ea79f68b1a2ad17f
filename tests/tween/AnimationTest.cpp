/*
 * Checks how an animation keeps time: where its playhead stands after pausing, reversing,
 * restarting or rescaling, and how timelines order their children. Most tests start a three-second
 * tween, move the root clock with step(), given in milliseconds, and compare the playhead in
 * seconds. Others read the tween's fields and vars directly.
 */
#include "tween/core/Animation.h"

#include <gtest/gtest.h>

#include "TweenKit.h"
#include "tween/TweenTimeline.h"
#include "tween/core/SimpleTimeline.h"

using tween::TweenTimeline;
using tween::core::Animation;

namespace tween_test {

class AnimationTest : public TweenTest {
 protected:
  static Ref<BasicTween> threeSeconds(const Ref<Box>& target) {
    // A null ease selects the default quadratic out, so x is not equal to the elapsed seconds.
    return BasicTween::to(target, 3, vars({{"x", 3}, {"ease", Value()}}));
  }
};

TEST_F(AnimationTest, SettingsGiveDurationDelayAndRoot) {
  auto nanDuration =
      make<BasicTween>(box(), std::nan(""), vars({{"delay", std::nan("")}, {"x", 1}}));
  // NaN would spread through later time arithmetic, so both settings fall back to 0.
  EXPECT_EQ(nanDuration->duration(), 0);
  EXPECT_EQ(nanDuration->delay(), 0);
  auto frames = BasicTween::to(box(), 5, vars({{"x", 1}, {"useFrames", true}}));
  EXPECT_EQ(frames->timeline, Animation::_rootFramesTimeline);
  auto paused = BasicTween::to(box(), 5, vars({{"x", 1}, {"paused", true}}));
  EXPECT_TRUE(paused->paused());
  EXPECT_EQ(paused->_pauseTime, Animation::_rootTimeline->rawTime());
}

TEST_F(AnimationTest, TimeScaleZeroKeepsTheCurrentTime) {
  auto target = box();
  auto t = threeSeconds(target);
  step(1000);
  t->timeScale(0);
  EXPECT_EQ(t->timeScale(), 0.000001);
  double x = target->x();
  step(1000);
  // Zero is replaced by 0.000001, so one second moves the playhead by a millionth of a second. At
  // 1 s of 3, x changes by about 4/3 per second, which gives roughly 0.0000013, well inside the
  // tolerance.
  EXPECT_NEAR(target->x(), x, 1e-5);
}

TEST_F(AnimationTest, NegativeTimesCountFromTheEnd) {
  auto t = threeSeconds(box());
  t->totalTime(-1);
  // -1 on a duration of 3 gives 3 - 1 = 2.
  EXPECT_EQ(t->totalTime(), 2);
  auto delayed = BasicTween::to(box(), 3, vars({{"x", 1}, {"delay", 1}}));
  delayed->restart(true);
  // Restarting with the delay seeks to -1, which is again counted from the end and gives 2, not a
  // wait.
  EXPECT_EQ(delayed->totalTime(), 2);
  delayed->restart();
  EXPECT_EQ(delayed->totalTime(), 0);
  Animation::_rootTimeline->totalTime(5);  // roots have no parent: nothing happens
}

TEST_F(AnimationTest, PauseAndResumeContinueWhereTheyStopped) {
  auto target = box();
  auto t = threeSeconds(target);
  step(1000);
  double start = t->startTime();
  t->pause();
  step(2000);
  t->resume();
  // Resuming moves the start time by the 2 s spent paused, so the playhead goes on from 1 s and
  // stands at 2 after another second.
  EXPECT_NEAR(t->startTime(), start + 2, 1e-9);
  step(1000);
  EXPECT_NEAR(t->totalTime(), 2, 1e-9);
}

TEST_F(AnimationTest, ReverseTurnsAroundInPlaceOrFromTheEnd) {
  auto target = box();
  auto t = threeSeconds(target);
  step(1000);
  t->reverse();
  step(500);
  EXPECT_NEAR(t->totalTime(), 0.5, 1e-9);
  auto other = threeSeconds(box());
  // An argument of 0 means the end, so the playhead jumps to the full 3 s before running back.
  other->reverse(Value(0));
  EXPECT_EQ(other->totalTime(), 3);
  EXPECT_TRUE(other->reversed());
}

TEST_F(AnimationTest, EventCallbackReadsSetsAndCopiesSelfLists) {
  auto t = threeSeconds(box());
  auto f = runtime::fn([](Value, Value) {});
  auto params = make<runtime::Array>(std::initializer_list<Value>{"{self}", 5});
  t->eventCallback("onComplete", f, params);
  EXPECT_EQ(t->eventCallback("onComplete").as<runtime::Function>(), f.get());
  auto stored = t->vars->get("onCompleteParams").asRef<runtime::Array>();
  // "{self}" is replaced in a copy, so the caller can reuse its list for other tweens.
  EXPECT_NE(stored, params);
  EXPECT_EQ(stored->get(0).as<BasicTween>(), t.get());
  EXPECT_EQ(params->get(0).toString(), "{self}");
  // A name that does not begin with "on" is ignored, even when the callback is null.
  t->eventCallback("complete", nullptr);
  EXPECT_TRUE(t->vars->has("onComplete"));
  t->eventCallback("onComplete", nullptr);
  EXPECT_FALSE(t->vars->has("onComplete"));
  // The stored list refers to the tween that owns vars; removing it breaks that cycle.
  t->vars->remove("onCompleteParams");
}

TEST_F(AnimationTest, EqualStartTimesKeepInsertionOrder) {
  auto sorted = make<TweenTimeline>();
  auto a = threeSeconds(box()), b = threeSeconds(box()), c = threeSeconds(box());
  sorted->insert(a, 1.0).insert(b, 0.0).insert(c, 1.0);
  EXPECT_EQ(sorted->_first, b);
  EXPECT_EQ(sorted->_first->_next, a);
  EXPECT_EQ(sorted->_last, c.get());
  auto plain = make<tween::core::SimpleTimeline>();
  plain->insert(a, 1.0).insert(b, 0.0);
  // The simple timeline does not sort: b starts earlier but stays last because it was inserted
  // last.
  EXPECT_EQ(plain->_last, b.get());
}

}  // namespace tween_test
