/*
 * Lets several tweens of one target meet and checks which of them keep running; `_gc` being set
 * tells that a tween has been disabled. The outcome depends on the overwrite mode, on the order in
 * which the tweens are made, and in some modes on the newer one having started, which is why many
 * tests step the clock before they look. The last two tests examine the register behind these
 * lookups, where a disabled tween keeps its place for a while.
 */
#include <gtest/gtest.h>

#include "TweenKit.h"

namespace tween_test {

class Overwrite : public TweenTest {};

TEST_F(Overwrite, AutoTakesTheSharedPropertyAndDisablesTheEmptiedTween) {
  auto target = box();
  Log log;
  auto first = BasicTween::to(target, 1, vars({{"x", 100}, {"onComplete", note(log, "first")}}));
  step(100);
  // The older tween has nothing but x to animate, so losing it disables the whole tween and its
  // onComplete does not run.
  auto second = BasicTween::to(target, 1, vars({{"x", -100}, {"onComplete", note(log, "second")}}));
  step(100);
  EXPECT_TRUE(first->_gc);
  step(1000);
  EXPECT_EQ(target->x(), -100);
  EXPECT_EQ(log, Log{"second"});
}

TEST_F(Overwrite, TweensOfDifferentPropertiesBothRun) {
  auto target = box();
  Log log;
  BasicTween::to(target, 1, vars({{"x", 10}, {"onComplete", note(log, "x")}}));
  BasicTween::to(target, 1, vars({{"y", 20}, {"onComplete", note(log, "y")}}));
  step(1000);
  EXPECT_EQ(target->x(), 10);
  EXPECT_EQ(target->y(), 20);
  EXPECT_EQ(log, (Log{"x", "y"}));
}

TEST_F(Overwrite, ModesByValue) {
  // mode value → whether the older tween of another property survives the newer one's start
  struct Case {
    Value mode;
    bool olderSurvives;
  };
  // The tweens share no property, so "auto" and "none" look alike here, and an unknown word also
  // leaves the older tween alone. The number 1 and true act like "all".
  for (const Case& c : {Case{"all", false}, Case{true, false}, Case{1, false},
                        Case{"allOnStart", false}, Case{"concurrent", false}, Case{"auto", true},
                        Case{"none", true}, Case{false, true}, Case{"nonsense", true}}) {
    SCOPED_TRACE(c.mode.toString());
    auto target = box();
    auto older = BasicTween::to(target, 1, vars({{"y", 10}}));
    step(100);
    BasicTween::to(target, 1, vars({{"x", 10}, {"overwrite", c.mode}}));
    step(100);
    EXPECT_EQ(!older->_gc, c.olderSurvives);
    older->kill();
  }
}

TEST_F(Overwrite, AllActsAtConstructionEvenWithADelay) {
  auto target = box();
  auto older = BasicTween::to(target, 1, vars({{"y", 10}}));
  BasicTween::to(target, 1, vars({{"x", 10}, {"delay", 5}, {"overwrite", "all"}}));
  // Checked without a step: the newer tween has not begun its 5 s delay, yet the older one is
  // already disabled.
  EXPECT_TRUE(older->_gc);
}

TEST_F(Overwrite, PreexistingLeavesTweensMadeAfterIt) {
  auto target = box();
  auto before = BasicTween::to(target, 1, vars({{"y", 10}}));
  auto t =
      BasicTween::to(target, 1, vars({{"x", 10}, {"overwrite", "preexisting"}, {"delay", 0.5}}));
  auto after = BasicTween::to(target, 1, vars({{"alpha", 0}}));
  // The clock must pass 0.5 s, when the delayed tween starts. The one made after it has been
  // running longer by then and still survives.
  step(700);
  EXPECT_TRUE(before->_gc);
  EXPECT_FALSE(after->_gc);
  EXPECT_FALSE(t->_gc);
}

TEST_F(Overwrite, NoneLetsTweensOfOnePropertyFight) {
  auto target = box();
  auto a = BasicTween::to(target, 1, vars({{"x", 100}, {"overwrite", 0}, {"ease", Value()}}));
  auto b = BasicTween::to(target, 1, vars({{"x", -100}, {"overwrite", "none"}}));
  step(500);
  // Halfway through, the ease gives 0.75. The older tween writes 75, then the newer one covers
  // 0.75 of the way from 75 to -100, which ends at -56.25.
  EXPECT_FALSE(a->_gc);
  // Both start when they first render: the newer one reads what the older has just written.
  EXPECT_NEAR(target->x(), 75 - 175 * 0.75, 1e-9);
  // One write from each tween, which shows that both still run.
  EXPECT_EQ(target->writes, 2);
  step(500);
  EXPECT_EQ(target->x(), -100);
}

TEST_F(Overwrite, KillTweensOfAllOrNamedProperties) {
  auto target = box();
  auto t = BasicTween::to(target, 1, vars({{"x", 10}, {"y", 10}}));
  step(100);
  // Only the named property stops: x stays where it is while y goes on, and the tween remembers
  // the lost name.
  BasicTween::killTweensOf(target, vars({{"x", true}}));
  double x = target->x();
  step(400);
  EXPECT_EQ(target->x(), x);
  EXPECT_GT(target->y(), 0);
  EXPECT_TRUE(t->_overwrittenProps[0].names->has("x"));
  EXPECT_FALSE(t->_gc);

  BasicTween::killTweensOf(target);
  EXPECT_TRUE(t->_gc);
  EXPECT_TRUE(BasicTween::getTweensOf(target).empty());
}

TEST_F(Overwrite, KillingOneTargetOfAListLeavesTheOthers) {
  auto o = box();
  auto q = box();
  auto list = make<runtime::Array>(std::initializer_list<Value>{o, q});
  auto t = BasicTween::to(list, 1, vars({{"x", 10}}));
  step(100);
  // One tween drives both targets, so only this target's share may be dropped.
  BasicTween::killTweensOf(o);
  EXPECT_EQ(BasicTween::getTweensOf(list).size(), 1u);  // once, though it tweens both
  double ox = o->x();
  step(900);
  EXPECT_EQ(o->x(), ox);
  EXPECT_EQ(q->x(), 10);
}

TEST_F(Overwrite, KillDelayedCallsToCancelsOnlyThatCall) {
  Log log;
  auto f = note(log, "f");
  auto target = box();
  BasicTween::delayedCall(0.2, f);
  BasicTween::to(target, 0.2, vars({{"x", 1}}));
  BasicTween::killDelayedCallsTo(f);
  step(300);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(target->x(), 1);
}

TEST_F(Overwrite, DisabledTweensStayRegisteredUntilTheSweep) {
  auto target = box();
  EXPECT_TRUE(BasicTween::getTweensOf(target).empty());
  auto t = BasicTween::to(target, 1, vars({{"x", 1}}));
  ASSERT_EQ(BasicTween::getTweensOf(target).size(), 1u);
  // Killing hides the tween from lookups at once but leaves it in the register's list until the
  // sweep.
  t->kill();
  EXPECT_TRUE(BasicTween::getTweensOf(target).empty());
  EXPECT_EQ(BasicTween::_register(target.get())->tweens.size(), 1u);
  sweep();
  EXPECT_TRUE(BasicTween::_register(target.get())->tweens.empty());
}

TEST_F(Overwrite, ARestartedTweenIsRegisteredOnceAtTheEnd) {
  auto target = box();
  auto t = BasicTween::to(target, 1, vars({{"x", 1}}));
  auto other = BasicTween::to(target, 1, vars({{"y", 1}}));
  t->kill();
  // No sweep has run, so the old entry is still listed. Restarting must not add a second one, and
  // it moves the tween behind the one made later.
  t->restart();
  auto& list = BasicTween::_register(target.get())->tweens;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.back(), t);
  EXPECT_EQ(list.front(), other);
}

}  // namespace tween_test
