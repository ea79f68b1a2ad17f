/*
 * Runs tweens against a stepped clock and checks the values they write, the callbacks they make
 * and the references they keep. A tween reads its start values at its first render, builds one
 * record per property, and each later render writes through those records. Many expected numbers
 * use the default quadratic out ease, which gives 0.75 at half time. The later tests change or
 * drop a tween from inside its own setters and callbacks, then check that targets are released.
 */
#include "tween/BasicTween.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "TweenKit.h"
#include "runtime/core/Array.h"
#include "runtime/core/Error.h"
#include "tween/TweenTimeline.h"
#include "tween/core/SimpleTimeline.h"

using runtime::Array;

namespace tween_test {

class BasicTweenTest : public TweenTest {};

// Writing `a` runs a hook: a setter with side effects on the tween that writes it.
class Trap : public runtime::Object {
  RUNTIME_CLASS
 public:
  double a() const { return a_; }
  void setA(double v) {
    a_ = v;
    // The value is stored before the hook runs, so a nested render from the hook writes last and
    // its value stays.
    if (onA) onA();
  }
  double b() const { return b_; }
  void setB(double v) { b_ = v; }
  std::function<void()> onA;

 private:
  double a_ = 0, b_ = 0;
};

RUNTIME_DEFINE_CLASS(Trap, "tween_test::Trap",
                     c.base<runtime::Object>()
                         .accessor("a", &Trap::a, &Trap::setA)
                         .accessor<&Trap::b, &Trap::setB>("b"))

TEST_F(BasicTweenTest, ToMovesFromTheCurrentValueWithTheDefaultEaseAndCompletesOnce) {
  auto target = box();
  Log log;
  BasicTween::to(target, 1, vars({{"x", 100}, {"onComplete", note(log, "done")}}));
  EXPECT_EQ(target->x(), 0);  // nothing is read or written before the first render
  step(500);
  EXPECT_NEAR(target->x(), 75, 1e-9);
  step(500);
  EXPECT_EQ(target->x(), 100);
  step(500);
  EXPECT_EQ(log, Log{"done"});
}

// What a fresh process meets: the next tween makes a seconds root that starts at the clock then.
TEST_F(BasicTweenTest, AResetDropsEveryTweenAndTheNextStartsOnNewRoots) {
  using tween::core::Animation;
  auto dropped = box();
  // Only a weak reference is kept, so expiry shows that reset() let go of the tween.
  const runtime::WeakRef<BasicTween> running(BasicTween::to(dropped, 1, vars({{"x", 100}})).get());
  runtime::WeakRef<Box> owner;
  {
    auto holder = box();
    auto line = make<tween::TweenTimeline>();
    line->insert(BasicTween::to(holder, 1, vars({{"x", 100}})));
    // This closes a ring: the box holds the timeline, the timeline its tween, and the tween the
    // box. Reference counts alone would never free it, so reset() has to break it.
    holder->keeps = line;
    owner = holder;
  }
  step(500);
  const double left = dropped->x();
  BasicTween::reset();
  EXPECT_EQ(Animation::_rootTimeline, nullptr);
  EXPECT_TRUE(running.expired()) << "nothing holds a dropped tween, not even its sibling list";
  EXPECT_TRUE(owner.expired()) << "a target holding its timeline is let go with its tween";
  step(250);
  // With the roots gone, further steps must not move the old target.
  EXPECT_EQ(dropped->x(), left);
  EXPECT_TRUE(BasicTween::getTweensOf(dropped).empty());
  auto next = box();
  BasicTween::to(next, 1, vars({{"x", 100}}));
  ASSERT_NE(Animation::_rootTimeline, nullptr);
  EXPECT_EQ(Animation::_rootTimeline->_startTime, platform::app::getTimer() / 1000.0);
  step(500);
  EXPECT_NEAR(next->x(), 75, 1e-9);  // half way on the default ease
  step(500);
  EXPECT_EQ(next->x(), 100);
}

TEST_F(BasicTweenTest, FrameModeCountsFramesNotTime) {
  auto target = box();
  BasicTween::to(target, 10, vars({{"x", 10}, {"useFrames", true}, {"ease", Value()}}));
  step(1000);  // one frame, however long
  // One frame of ten is progress 0.1, and the null ease means quadratic out: 1 - 0.9 * 0.9 = 0.19,
  // so x is 1.9. Five frames give 7.5.
  EXPECT_NEAR(target->x(), 10 * (1 - 0.9 * 0.9), 1e-9);
  frames(4);
  EXPECT_NEAR(target->x(), 10 * (1 - 0.5 * 0.5), 1e-9);
  frames(5);
  EXPECT_EQ(target->x(), 10);
}

TEST_F(BasicTweenTest, DelayWaitsBeforeReadingAndWriting) {
  auto target = box();
  Log log;
  BasicTween::to(target, 1, vars({{"x", 10}, {"delay", 1}, {"onStart", note(log, "start")}}));
  step(900);
  EXPECT_EQ(target->writes, 0);
  target->setX(4);  // the start value is read when the tween starts
  // The clock now stands at 1500 ms, half a second past the delay, so x is 4 + 6 * 0.75 = 8.5.
  step(600);
  EXPECT_EQ(log, Log{"start"});
  EXPECT_NEAR(target->x(), 4 + 6 * 0.75, 1e-9);
}

TEST_F(BasicTweenTest, FromShowsTheGivenValuesAtOnceAndRunsBack) {
  auto target = box();
  BasicTween::from(target, 1, vars({{"x", 100}}));
  // Unlike to(), from() renders on creation; the value x had before, 0, becomes the end.
  EXPECT_EQ(target->x(), 100);
  step(1000);
  EXPECT_EQ(target->x(), 0);
}

TEST_F(BasicTweenTest, SetWritesAtOnceOrAfterItsDelay) {
  auto now = box();
  auto later = box();
  BasicTween::set(now, vars({{"x", 5}}));
  BasicTween::set(later, vars({{"x", 5}, {"delay", 1}}));
  EXPECT_EQ(now->x(), 5);
  EXPECT_EQ(later->x(), 0);
  step(1000);
  EXPECT_EQ(later->x(), 5);
}

TEST_F(BasicTweenTest, DelayedCallCallsOnceWithItsArguments) {
  Log log;
  auto f = runtime::restFn(0, [&log](std::span<const Value> args) {
    // The array's elements arrive as separate arguments, not as one array.
    log.push_back(args[0].toString() + args[1].toString());
    return Value();
  });
  BasicTween::delayedCall(0.5, f, make<Array>(std::initializer_list<Value>{"a", "b"}));
  step(400);
  EXPECT_TRUE(log.empty());
  step(200);
  // This extra step would log "ab" again if the call repeated.
  step(500);
  EXPECT_EQ(log, Log{"ab"});
}

TEST_F(BasicTweenTest, TextEndValuesAreRelative) {
  struct Case {
    Value end;
    double expected;
  };
  for (const Case& c :
       {Case{"+=30", 40}, Case{"+30", 40}, Case{"30", 40}, Case{"-=30", -20}, Case{30, 30}}) {
    SCOPED_TRACE(c.end.toString());
    auto target = box(10);
    BasicTween::to(target, 0.5, vars({{"x", c.end}}));
    step(500);
    EXPECT_EQ(target->x(), c.expected);
  }
}

TEST_F(BasicTweenTest, DynamicObjectsAndMethodPairsAreTweenedByName) {
  auto plain = vars({{"volume", 1}});
  auto target = box();
  target->level = 2;
  // The target here is itself a vars object, so its property is found by name at run time.
  BasicTween::to(plain, 1, vars({{"volume", 0}, {"ease", Value()}}));
  BasicTween::to(target, 1, vars({{"setLevel", 4}}));
  step(1000);
  EXPECT_EQ(plain->get("volume").toNumber(), 0);
  EXPECT_EQ(target->level, 4);
}

TEST_F(BasicTweenTest, ImmediateRenderWithADelayShowsTheStartAtOnce) {
  auto target = box(3);
  Log log;
  BasicTween::to(
      target, 1,
      vars({{"x", 10}, {"delay", 2}, {"immediateRender", true}, {"onUpdate", note(log, "u")}}));
  // The first render happens inside to(), before the delay, and already calls onUpdate.
  EXPECT_EQ(log, Log{"u"});
  EXPECT_EQ(target->x(), 3);
}

TEST_F(BasicTweenTest, SelfInParamsStandsForTheTweenAndTheCallersListKeepsIt) {
  auto params = make<Array>(std::initializer_list<Value>{"{self}", 5});
  Value seen;
  auto onStart = runtime::restFn(0, [&seen](std::span<const Value> args) {
    seen = args[0];
    return Value();
  });
  auto t =
      BasicTween::to(box(), 1, vars({{"x", 1}, {"onStart", onStart}, {"onStartParams", params}}));
  step(100);
  EXPECT_EQ(seen.as<BasicTween>(), t.get());
  EXPECT_EQ(params->get(0).toString(), "{self}");
  // The stored copy refers to the tween; drop it so the test leaves no cycle behind.
  t->vars->remove("onStartParams");
}

TEST_F(BasicTweenTest, RestartAfterInvalidateReadsNewStartValues) {
  auto target = box();
  auto t = BasicTween::to(target, 1, vars({{"x", 10}}));
  step(1000);
  target->setX(50);
  t->invalidate();
  t->restart();
  step(500);
  // The new start is 50, so half way gives 50 - 40 * 0.75 = 20. The old start of 0 would give 7.5.
  EXPECT_NEAR(target->x(), 50 - 40 * 0.75, 1e-9);
}

TEST_F(BasicTweenTest, ANullTargetFailsAndLeavesNothingBehind) {
  try {
    BasicTween::to(nullptr, 2, vars({{"x", 1}, {"data", "d"}}));
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(), "Cannot tween a null object. Duration: 2, data: d");
  }
  // A partly built tween left on the timeline would be rendered by this step.
  step(100);
}

TEST_F(BasicTweenTest, ARenderAtTheSameTimeDoesNothingUnlessForced) {
  auto target = box();
  auto t = BasicTween::to(target, 1, vars({{"x", 10}}));
  t->render(0.5);
  int writes = target->writes;
  t->render(0.5);
  EXPECT_EQ(target->writes, writes);
  // The third argument forces the write although the time has not changed.
  t->render(0.5, false, true);
  EXPECT_EQ(target->writes, writes + 1);
  t->kill();
}

TEST_F(BasicTweenTest, CallbacksMayKillOrRestartTheirOwnTween) {
  auto target = box();
  // The callback is made before the tween exists, so it captures this reference and reads it when
  // called.
  Ref<BasicTween> t;
  Log log;
  auto killer = runtime::fn([&] {
    log.push_back("update");
    t->kill();
  });
  t = BasicTween::to(target, 1,
                     vars({{"x", 10}, {"onUpdate", killer}, {"onComplete", note(log, "done")}}));
  step(100);
  step(1000);
  // The kill comes in the first update, so the second step must bring neither another update nor
  // the completion.
  EXPECT_EQ(log, Log{"update"});
  EXPECT_TRUE(t->_gc);

  // A tween that kills itself and drops the last reference to itself on completion.
  auto other = box();
  int restarts = 0;
  Ref<BasicTween> held;
  auto restartOnce = runtime::fn([&] {
    if (restarts++ == 0)
      held->restart();
    else
      held.reset();
  });
  held = BasicTween::to(other, 0.5, vars({{"x", 10}, {"onComplete", restartOnce}}));
  // With steps of 300 ms the first completion comes at 600 ms and restarts the tween; the second
  // comes at 1200 ms and drops it. The fifth step shows that no third one follows.
  for (int i = 0; i < 5; ++i) step(300);
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(other->x(), 10);
}

TEST_F(BasicTweenTest, ASetterThatChangesTheRecordsIsFollowedAsTheListStands) {
  // Records are written newest first: `a` before `b`. Killing `b` from a's setter leaves `b`
  // unwritten in that frame; dropping every record (invalidate) still finishes the frame; a
  // render of the same tween from inside the setter writes the list as it stands.
  enum class Change { Kill, Invalidate, KillAndRender };
  for (Change change : {Change::Kill, Change::Invalidate, Change::KillAndRender}) {
    auto trap = make<Trap>();
    Ref<BasicTween> t = BasicTween::to(trap, 1, vars({{"b", 10}, {"a", 10}}));
    step(100);
    ASSERT_GT(trap->b(), 0);
    const double before = trap->b();
    bool armed = true;
    trap->onA = [&] {
      // The flag is cleared before the change is made, because the nested render calls this setter
      // again and would otherwise recurse.
      if (!std::exchange(armed, false)) return;
      if (change == Change::Invalidate) return static_cast<void>(t->invalidate());
      // The vars name the property and the last argument limits the kill to this target, so the
      // record for `a` survives.
      t->_kill(vars({{"b", true}}).get(), trap.get());
      if (change == Change::KillAndRender) t->totalTime(0.5);
    };
    step(100);
    EXPECT_EQ(trap->b() == before, change != Change::Invalidate) << static_cast<int>(change);
    if (change == Change::KillAndRender) {
      // The nested render at 0.5 writes 10 * 0.75 = 7.5. The outer frame, at 0.2, must not write
      // `a` again, which would leave 3.6.
      EXPECT_DOUBLE_EQ(trap->a(), 7.5);  // quadratic out at half time
    }
    // The hook refers to locals of this pass, so the tween must not write to the trap once the
    // pass is over.
    t->kill();
  }
}

TEST_F(BasicTweenTest, AChangeDuringTheWritesOfALongListGoesOnAfterTheWrittenRecord) {
  // Three targets of two records each, listed per target with `a` first. The last target's `a`,
  // the fifth record, kills the first target's `b`, already written: the frame goes on with the
  // sixth record and writes nothing twice.
  Ref<Trap> traps[] = {make<Trap>(), make<Trap>(), make<Trap>()};
  auto list = make<Array>();
  for (const auto& trap : traps) list->push(Value(trap));
  // An array target is spread over its elements, so one tween holds all six records.
  Ref<BasicTween> t = BasicTween::to(list, 1, vars({{"b", 10}, {"a", 10}}));
  step(100);
  const double before = traps[2]->b();
  int writes[3] = {};
  for (int i = 0; i < 3; ++i) traps[i]->onA = [&writes, i] { ++writes[i]; };
  traps[2]->onA = [&] {
    // Only the first write kills. A repeated write would still be counted and fail the check
    // below.
    if (++writes[2] == 1) t->_kill(vars({{"b", true}}).get(), traps[0].get());
  };
  step(100);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(writes[i], 1) << i;
    // This holds for the first target too: its `b` was written in this frame before its record was
    // killed.
    EXPECT_GT(traps[i]->b(), before) << i;
  }
  t->kill();
}

TEST_F(BasicTweenTest, ATweenHoldsItsTargetUntilItEndsAndTheRegistryLetsGo) {
  runtime::WeakRef<Box> watch;
  {
    auto target = box();
    watch = runtime::WeakRef<Box>(target);
    BasicTween::to(target, 0.5, vars({{"x", 10}}));
  }
  step(200);
  // The local reference is gone, so at 200 ms the tween alone keeps the box alive.
  ASSERT_FALSE(watch.expired());
  EXPECT_GT(watch.get()->x(), 0);
  step(400);
  // The tween has ended at 600 ms, but the registry gives up its entry for the target only when
  // swept.
  sweep();
  EXPECT_TRUE(watch.expired());
}

TEST_F(BasicTweenTest, AKeptTweenWhoseTargetDiedRestartsWithoutWriting) {
  Ref<BasicTween> t;
  {
    auto target = box();
    t = BasicTween::to(target, 0.2, vars({{"x", 10}}));
  }
  step(300);
  sweep();
  // Holding the finished tween does not hold its target, so the target reads as null.
  EXPECT_TRUE(t->target().isNull());
  t->restart();
  step(100);
  // With no target there is nothing to read at initialisation, so the restarted tween makes no
  // records.
  EXPECT_TRUE(t->_firstPT == nullptr);
}

}  // namespace tween_test
