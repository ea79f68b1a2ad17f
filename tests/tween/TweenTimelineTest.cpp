/*
 * Drives timelines through a virtual clock and checks where their children start, what the
 * targets' properties read and which callbacks ran. A test builds children with the fixture's
 * helper, places them by offset, label or alignment, then moves time with `step` or `frames`. New
 * timelines hang on a root without being added by hand, so running the application's frames
 * advances them and their children. Most value checks rely on linear easing, where the property is
 * the start value plus progress times the change.
 */
#include "tween/TweenTimeline.h"

#include <gtest/gtest.h>

#include "TweenKit.h"
#include "runtime/core/Array.h"
#include "tween/easing/Linear.h"

using runtime::Array;
using tween::TweenTimeline;
using tween::core::Animation;

namespace tween_test {

class Timeline : public TweenTest {
 protected:
  // Linear easing makes x proportional to time, so results can be worked out by hand: to 10 over 2
  // s reads 5 after 1 s.
  static Ref<BasicTween> second(const Ref<Box>& target, double to = 1, double duration = 1) {
    return make<BasicTween>(target, duration,
                            vars({{"x", to}, {"ease", tween::easing::Linear::easeNone()}}));
  }
  static std::vector<double> starts(TweenTimeline& tl) {
    std::vector<double> result;
    // Raw pointers are enough here because nothing changes the child list during the walk; the
    // result follows list order, not the order of insertion.
    for (Animation* a = tl._first.get(); a; a = a->_next.get()) result.push_back(a->_startTime);
    return result;
  }
};

TEST_F(Timeline, AppendChainsChildrenAndPlaysThemInTurn) {
  auto target = box();
  auto tl = make<TweenTimeline>();
  tl->append(second(target, 10)).append(second(target, 20)).append(second(target, 30));
  EXPECT_EQ(starts(*tl), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(tl->duration(), 3);
  // At 0.5 s the first tween is half way to 10. At 1.5 s the second is half way from 10 to 20, as
  // it starts from the value the first one left. The last step ends exactly at 3 s.
  step(500);
  EXPECT_NEAR(target->x(), 5, 1e-9);
  step(1000);
  EXPECT_NEAR(target->x(), 15, 1e-9);
  step(1500);
  EXPECT_EQ(target->x(), 30);
  EXPECT_TRUE(tl->_gc);  // finished on the root, which drops completed children
}

TEST_F(Timeline, AppendOffsetsAndDelays) {
  auto target = box();
  auto tl = make<TweenTimeline>();
  // The offset counts from the current end of the timeline: 1 + 0.5 leaves a gap and starts at
  // 1.5, while 1 - 0.5 overlaps the first child and starts at 0.5.
  tl->append(second(target)).append(second(target), 0.5);
  EXPECT_EQ(starts(*tl).back(), 1.5);
  auto back = make<TweenTimeline>();
  back->append(second(target)).append(second(target), -0.5);
  EXPECT_EQ(starts(*back).back(), 0.5);
  auto delayed = make<TweenTimeline>();
  // A child's own delay is added to its place as well: 1 + 0.8 gives 1.8.
  delayed->append(second(target))
      .append(make<BasicTween>(target, 1, vars({{"y", 1}, {"delay", 0.8}})));
  EXPECT_EQ(starts(*delayed).back(), 1.8);
}

TEST_F(Timeline, PositionsLabelsAndTheirFallbacks) {
  auto target = box();
  auto tl = make<TweenTimeline>();
  tl->insert(second(target));
  EXPECT_EQ(starts(*tl), (std::vector<double>{0}));
  // Without a position, `to` appends at the end, so this tween covers 1 to 2.
  tl->to(target, 1, vars({{"y", 1}}));
  EXPECT_EQ(starts(*tl).back(), 1);
  // A label takes no time: it stands at 2.5 while the duration stays 2.
  tl->insert("A", 2.5);
  EXPECT_EQ(tl->getLabelTime("A"), 2.5);
  EXPECT_EQ(tl->duration(), 2);
  tl->insert(second(target), "A");
  EXPECT_EQ(starts(*tl).back(), 2.5);
  // The tween placed at "A" ends at 2.5 + 1 = 3.5, which is where the missing "B" is made. The
  // tween at "B" then ends at 4.5, where label "2" is made further down.
  tl->insert(second(target), "B");  // missing: made at the current end
  EXPECT_EQ(tl->getLabelTime("B"), 3.5);
  tl->to(target, 1, vars({{"alpha", 0}}), 0.25, "D");  // missing: at the offset, no label
  EXPECT_EQ(tl->getLabelTime("D"), -1);
  // The list is kept by start time, so the tween added last at 0.25 comes second, between those at
  // 0 and 1.
  EXPECT_EQ(starts(*tl).front(), 0);
  EXPECT_EQ(starts(*tl)[1], 0.25);
  tl->insert(second(target), "2");  // text is always a label name
  EXPECT_EQ(tl->getLabelTime("2"), 4.5);
  // Adding a name that exists moves its label, here from 2.5 to 1.
  tl->addLabel("A", 1);
  EXPECT_EQ(tl->getLabelTime("A"), 1);
  tl->removeLabel("A");
  EXPECT_EQ(tl->getLabelTime("A"), -1);
  // "D" was never made a label, and the time reads 0 after the jump.
  tl->gotoAndStop("D");
  EXPECT_EQ(tl->time(), 0);
  tl->gotoAndStop("B");
  EXPECT_EQ(tl->time(), 3.5);
}

TEST_F(Timeline, InsertMultipleAlignments) {
  auto target = box();
  auto three = [&] {
    return make<Array>(
        std::initializer_list<Value>{second(target), second(target), second(target)});
  };
  auto normal = make<TweenTimeline>();
  // "normal" puts the stagger between starts: 0, 0.5, 1. "sequence" puts it between one child's
  // end and the next start: 1 + 0.5 = 1.5, then 2.5 + 0.5 = 3.
  normal->insertMultiple(three(), 0, "normal", 0.5);
  EXPECT_EQ(starts(*normal), (std::vector<double>{0, 0.5, 1}));
  auto sequence = make<TweenTimeline>();
  sequence->insertMultiple(three(), 0, "sequence", 0.5);
  EXPECT_EQ(starts(*sequence), (std::vector<double>{0, 1.5, 3}));
  auto start = make<TweenTimeline>();
  auto delayed = make<BasicTween>(target, 1, vars({{"x", 1}, {"delay", 1}}));
  // "start" lines up the starts without the children's delays, so the delayed tween begins at 0.5
  // and not at 1.5.
  start->insertMultiple(make<Array>(std::initializer_list<Value>{second(target), delayed}), 0,
                        "start", 0.5);
  EXPECT_EQ(starts(*start), (std::vector<double>{0, 0.5}));
  auto nested = make<TweenTimeline>(
      vars({{"tweens", make<Array>(std::initializer_list<Value>{second(target), three()})}}));
  // With false the inner timeline counts as one child and its three tweens are not listed.
  auto children = nested->getChildren(false);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[1]->duration(), 1);  // the inner list became a timeline, all at 0
}

TEST_F(Timeline, NegativeInsertShiftsEveryChildLater) {
  auto target = box();
  auto tl = make<TweenTimeline>();
  tl->insert(second(target), 0.0);
  tl->addLabel("L", 0.5);
  auto early = second(target);
  // A start of -1 is moved up to 0 and the child that stood at 0 moves to 1, so the duration
  // becomes 2. The label is not shifted with them and stays at 0.5.
  tl->insert(early, -1);
  EXPECT_EQ(tl->duration(), 2);
  EXPECT_EQ(early->_startTime, 0);
  EXPECT_EQ(starts(*tl), (std::vector<double>{0, 1}));
  EXPECT_EQ(tl->getLabelTime("L"), 0.5);
}

TEST_F(Timeline, StopPlayAndRestart) {
  auto target = box();
  auto tl = make<TweenTimeline>();
  tl->append(second(target, 10, 2));
  step(500);
  tl->stop();
  double stopped = target->x();
  step(500);
  EXPECT_EQ(target->x(), stopped);
  // The 0.5 s spent stopped does not count: 0.5 + 0.5 = 1 s of the 2 s tween gives 5.
  tl->play();
  step(500);
  EXPECT_NEAR(target->x(), 5, 1e-9);  // continues where it stopped
  // The restart renders at once, so x is back at 0 before another frame runs.
  tl->restart();
  EXPECT_EQ(target->x(), 0);  // children keep the start values of their first run
  step(1000);
  EXPECT_NEAR(target->x(), 5, 1e-9);
}

TEST_F(Timeline, KilledTimelinesKeepTheirChildrenAndRestartBringsThemBack) {
  auto target = box();
  auto tl = make<TweenTimeline>();
  auto child = second(target, 10);
  tl->append(child);
  step(100);
  tl->kill();
  EXPECT_TRUE(tl->_gc);
  EXPECT_TRUE(child->_gc);
  // The kill marks both as collected but leaves the child linked, which is what lets `restart`
  // revive it.
  EXPECT_EQ(tl->_first, child);
  double x = target->x();
  step(300);
  EXPECT_EQ(target->x(), x);
  tl->restart();
  EXPECT_FALSE(child->_gc);
  step(1000);
  EXPECT_EQ(target->x(), 10);
}

TEST_F(Timeline, CompletionWaitsForPausedChildren) {
  auto target = box();
  Log log;
  auto tl = make<TweenTimeline>(vars({{"onComplete", note(log, "done")}}));
  auto inner = make<TweenTimeline>();
  auto paused = second(target);
  inner->append(paused);
  tl->append(second(target)).append(inner);
  // The pause is two levels down: the tween is paused inside `inner`, not `inner` itself. The 3 s
  // step goes past the 2 s the children would take, yet the outer timeline stays active and
  // reports no completion.
  paused->pause();
  step(3000);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(tl->_active);
}

TEST_F(Timeline, ACallbackThatPausesStopsTheWalk) {
  auto a = box();
  auto b = box();
  Ref<TweenTimeline> tl = make<TweenTimeline>();
  auto pauser = runtime::fn([&] { tl->pause(); });
  // This tween is inserted first at the same start time, so it is walked before the one on `b`.
  // Its own render still goes through after the pause, while the setter of `b` is not reached.
  tl->insert(make<BasicTween>(a, 1, vars({{"x", 1}, {"onStart", pauser}})), 0.0);
  tl->insert(second(b), 0.0);
  step(100);
  EXPECT_GT(a->x(), 0);
  EXPECT_EQ(b->writes, 0);
}

TEST_F(Timeline, ACallbackMayKillItsOwnTweenAndTheTimeline) {
  auto a = box();
  Ref<TweenTimeline> tl = make<TweenTimeline>();
  Ref<BasicTween> t = make<BasicTween>(a, 1, vars({{"x", 1}}));
  // The callback drops the test's own references to both objects during the very render that
  // called it. The 2 s step must then finish neither tween: the first would leave x at 1, the
  // second at 5.
  t->eventCallback("onUpdate", runtime::fn([&] {
                     t->kill();
                     tl->clear();
                     tl.reset();
                     t.reset();
                   }));
  tl->append(t).append(second(a, 5));
  step(100);
  step(2000);
  EXPECT_LT(a->x(), 1);
}

TEST_F(Timeline, ClearEmptiesButKeepsPlaying) {
  auto target = box();
  auto tl = make<TweenTimeline>();
  tl->append(second(target)).addLabel("x", 1);
  step(100);
  // With false the labels survive the clearing; the default call below removes them too.
  tl->clear(false);
  EXPECT_EQ(tl->_first, nullptr);
  EXPECT_EQ(tl->getLabelTime("x"), 1);
  EXPECT_EQ(tl->duration(), 0);
  tl->clear();
  EXPECT_EQ(tl->getLabelTime("x"), -1);
}

TEST_F(Timeline, DurationScalesTimeAndProgressSeeks) {
  auto target = box();
  auto tl = make<TweenTimeline>();
  tl->append(second(target, 10, 2));
  // Setting a duration stretches the content through the time scale: 2 s of children over 4 s
  // gives 0.5. An empty timeline has nothing to stretch and keeps 1.
  tl->duration(4);
  EXPECT_EQ(tl->timeScale(), 0.5);
  auto empty = make<TweenTimeline>();
  empty->duration(4);
  EXPECT_EQ(empty->timeScale(), 1);
  // Progress is measured in the timeline's unscaled time, so half of 2 gives 1 and not 2.
  tl->progress(0.5);
  EXPECT_EQ(tl->time(), 1);
}

TEST_F(Timeline, CallbacksRemoveAndFindTweens) {
  auto target = box();
  Log log;
  auto f = note(log, "f");
  auto tl = make<TweenTimeline>();
  auto older = second(target);
  auto newer = second(target);
  // The same function object is kept in `f` because `remove` finds the callback by it.
  tl->append(older).append(newer).call(f);
  auto found = tl->getTweensOf(target);
  ASSERT_EQ(found.size(), 2u);
  // The search returns the later tween first, against the order of appending.
  EXPECT_EQ(found[0], newer);
  tl->remove(f);
  tl->remove(older);
  EXPECT_TRUE(older->_gc);
  // 3 s goes past the place of the callback at 2, so the log would hold "f" if it were still
  // there.
  step(3000);
  EXPECT_TRUE(log.empty());
}

TEST_F(Timeline, FramesTimelinesAndReverse) {
  auto target = box();
  auto tl = make<TweenTimeline>(vars({{"useFrames", true}}));
  auto inner = make<TweenTimeline>();
  tl->append(inner);
  EXPECT_TRUE(tl->usesFrames());
  // The inner timeline was made without the option and takes frame counting from its parent.
  EXPECT_TRUE(inner->usesFrames());
  inner->append(
      make<BasicTween>(target, 10, vars({{"x", 10}, {"ease", tween::easing::Linear::easeNone()}})));
  // The duration of 10 now means frames, so 4 frames give 4, and 2 frames backwards return x to 2.
  frames(4);
  EXPECT_NEAR(target->x(), 4, 1e-9);
  tl->reverse();
  frames(2);
  EXPECT_NEAR(target->x(), 2, 1e-9);
}

TEST_F(Timeline, SelfInTimelineParams) {
  auto params = make<Array>(std::initializer_list<Value>{"{self}"});
  Value seen;
  auto done = runtime::restFn(0, [&seen](std::span<const Value> args) {
    seen = args[0];
    return Value();
  });
  auto tl = make<TweenTimeline>(vars({{"onComplete", done}, {"onCompleteParams", params}}));
  // A timeline without children completes on its first frame, which is enough to call `done`.
  step(100);
  EXPECT_EQ(seen.as<TweenTimeline>(), tl.get());
  // The caller's array keeps its text: the timeline is put in place of "{self}" only in what the
  // callback receives.
  EXPECT_EQ(params->get(0).toString(), "{self}");
  tl->vars->remove("onCompleteParams");
}

TEST_F(Timeline, ZeroDurationTweenInAKeptTimelineAppliesEndAndStart) {
  auto target = box(1);
  Log log;
  // The paused parent keeps the clock from rendering the child, so the two `render` calls alone
  // decide its state. A time past the end applies 9; a time before 0 restores the starting 1 and
  // reports the reverse completion.
  auto tl = make<TweenTimeline>(vars({{"paused", true}}));
  auto t = make<BasicTween>(target, 0, vars({{"x", 9}, {"onReverseComplete", note(log, "rev")}}));
  tl->insert(t, 0.0);
  t->render(1);
  EXPECT_EQ(target->x(), 9);
  t->render(-1);
  EXPECT_EQ(target->x(), 1);
  EXPECT_EQ(log, Log{"rev"});
}

TEST_F(Timeline, ExportRootMovesRunningTweensButNotDelayedCalls) {
  auto target = box();
  Log log;
  auto t =
      BasicTween::to(target, 1, vars({{"x", 10}, {"ease", tween::easing::Linear::easeNone()}}));
  auto call = BasicTween::delayedCall(5, note(log, "f"));
  step(200);
  auto exported = TweenTimeline::exportRoot();
  EXPECT_EQ(t->timeline, exported.get());
  EXPECT_EQ(call->timeline, Animation::_rootTimeline);
  // 0.2 s on the root and 0.3 s in the exported timeline add up to half of the tween, so the move
  // loses no time and causes no jump.
  step(300);
  EXPECT_NEAR(target->x(), 5, 1e-9);
  exported->kill();
  call->kill();
}

}  // namespace tween_test
