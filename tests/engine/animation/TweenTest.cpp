/*
 * Drives tweens by hand with `advanceTime` and checks the values they write to a dynamic target
 * object, the callbacks they fire and the order of both. The first group makes a Tween directly,
 * so the test controls its clock step by step; the second lets a Juggler make, advance, pool and
 * drop tweens. Callbacks append to local logs or counters captured by reference, so a tween must
 * not be advanced once those locals are gone. Error cases compare the exact message text through
 * `messageOf`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/events/Event.h"
#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

namespace {

using engine::animation::Juggler;
using engine::animation::Transitions;
using engine::animation::Tween;
using engine::events::Event;
using runtime::DynamicObject;
using runtime::fn;
using runtime::make;
using runtime::Ref;
using runtime::Value;
using runtime::vars;
using testkit::messageOf;

// Goes through the object's dynamic lookup and converts, so a property stored as an int or as a
// double compares alike.
double num(const Ref<DynamicObject>& o, const char* name) {
  return o->get(name).toNumber();
}

TEST(TweenTest, DelayedStartCapturesStartValuesWhenItStarts) {
  auto target = vars({{"x", 0.0}});
  auto tween = make<Tween>(target, 1.0);
  tween->animate("x", 10);
  tween->setDelay(0.5);
  std::vector<std::string> log;
  tween->setOnStart(fn([&] { log.push_back("start"); }));
  tween->setOnUpdate(fn([&] { log.push_back("update"); }));
  // 0.3 is short of the 0.5 delay, so 0.2 is still left to wait and no callback may fire.
  tween->advanceTime(0.3);
  EXPECT_TRUE(log.empty());
  target->set("x", 4.0);  // changed after `animate`, before the start
  // 0.6 in total, so 0.1 of the one-second tween has run: 4 + 0.1 * (10 - 4) = 4.6. A start value
  // captured by `animate` would give 1 instead.
  tween->advanceTime(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update"}));
  EXPECT_NEAR(num(target, "x"), 4.6, 1e-9);
  // A step of zero must not fire another update.
  tween->advanceTime(0);
  EXPECT_EQ(log.size(), 2u);
}

TEST(TweenTest, ZeroTimeCompletesOnTheShortestStep) {
  auto target = vars({{"x", 0.0}});
  auto tween = make<Tween>(target, 0.0);
  tween->animate("x", 5);
  int completed = 0;
  tween->setOnComplete(fn([&] { ++completed; }));
  // A duration of 0 is held as 0.0001, so completion still needs time to pass: 0.00005 is half of
  // it, and the next 0.0001 goes beyond the end.
  EXPECT_EQ(tween->totalTime(), 0.0001);
  tween->advanceTime(0.00005);
  EXPECT_FALSE(tween->isComplete());
  tween->advanceTime(0.0001);
  EXPECT_TRUE(tween->isComplete());
  EXPECT_EQ(num(target, "x"), 5);
  // Advancing a finished tween must not call the completion callback again.
  tween->advanceTime(1);
  EXPECT_EQ(completed, 1);
}

TEST(TweenTest, ReversedRepeatsRunForwardBackwardForward) {
  auto target = vars({{"x", 0.0}});
  auto tween = make<Tween>(target, 1.0);
  tween->animate("x", 10);
  tween->setRepeatCount(3);
  tween->setReverse(true);
  std::vector<std::string> log;
  tween->setOnStart(fn([&] { log.push_back("start"); }));
  // The callback sees the target as the finished cycle left it: 10 after a forward cycle, 0 after
  // a backward one.
  tween->setOnRepeat(fn([&] { log.push_back("repeat " + Value(num(target, "x")).toString()); }));
  tween->setOnComplete(fn([&] { log.push_back("complete"); }));
  tween->setOnCompleteArgs(make<runtime::Array>());
  std::vector<double> quarterWay;
  for (int cycle = 0; cycle < 3; ++cycle) {
    // 0.25 and 0.75 are exact in binary, so each pair of steps ends right on a cycle border and
    // the results can be compared without a tolerance.
    tween->advanceTime(0.25);
    quarterWay.push_back(num(target, "x"));
    tween->advanceTime(0.75);
  }
  EXPECT_EQ(quarterWay, (std::vector<double>{2.5, 7.5, 2.5}));
  // Three cycles have two borders between them, hence two repeats; the third end reports
  // completion instead.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "repeat 10", "repeat 0", "complete"}));
  EXPECT_TRUE(tween->isComplete());
  EXPECT_EQ(num(target, "x"), 10);
}

TEST(TweenTest, EndlessRepeatCarriesALongStepIntoLaterCycles) {
  auto target = vars({{"x", 0.0}});
  auto tween = make<Tween>(target, 1.0);
  tween->animate("x", 10);
  // A count of 0 means that the tween repeats without end.
  tween->setRepeatCount(0);
  int repeats = 0;
  tween->setOnRepeat(fn([&] { ++repeats; }));
  // Two cycle borders are crossed and the remaining 0.5 is carried into the third cycle, which
  // puts x at 5.
  tween->advanceTime(2.5);
  EXPECT_EQ(repeats, 2);
  EXPECT_DOUBLE_EQ(tween->currentTime(), 0.5);
  EXPECT_DOUBLE_EQ(num(target, "x"), 5);
  EXPECT_FALSE(tween->isComplete());
  // From 0.5, another 10000 seconds cross 10000 more borders: 2 + 10000 = 10002. A carry-over that
  // called itself once per cycle would go that many calls deep here.
  tween->advanceTime(10000);  // many cycles in one step
  EXPECT_EQ(repeats, 10002);
}

TEST(TweenTest, RepeatDelayPausesBetweenCycles) {
  auto target = vars({{"x", 0.0}});
  auto tween = make<Tween>(target, 1.0);
  tween->animate("x", 10);
  tween->setRepeatCount(2);
  tween->setRepeatDelay(0.5);
  // One second finishes the first cycle and 0.25 goes into the pause of 0.5, so the clock stands
  // at -0.25 while the target keeps the end value.
  tween->advanceTime(1.25);
  EXPECT_DOUBLE_EQ(tween->currentTime(), -0.25);
  EXPECT_EQ(num(target, "x"), 10);
  // The clock goes from -0.25 to 0.25, a quarter of the second cycle, which runs from 0 again.
  tween->advanceTime(0.5);
  EXPECT_DOUBLE_EQ(num(target, "x"), 2.5);
}

TEST(TweenTest, RoundToIntRoundsHalfUp) {
  auto target = vars({{"up", 0.0}, {"down", 0.0}});
  auto tween = make<Tween>(target, 1.0);
  tween->animate("up", 5);
  tween->animate("down", -5);
  tween->setRoundToInt(true);
  // Halfway, the raw values are 2.5 and -2.5. Half up means towards positive infinity, so they
  // become 3 and -2; rounding away from zero would give -3.
  tween->advanceTime(0.5);
  EXPECT_EQ(num(target, "up"), 3);
  EXPECT_EQ(num(target, "down"), -2);
}

TEST(TweenTest, TransitionShapesProgressAndBackCurvesEndAHairShort) {
  auto target = vars({{"x", 0.0}});
  auto tween = make<Tween>(target, 1.0, Transitions::EASE_IN_BACK);
  tween->animate("x", 1);
  tween->advanceTime(0.5);
  // This curve first swings below its start, so `progress` is negative here: it reports the shaped
  // value, not the share of time that has passed.
  EXPECT_NEAR(tween->progress(), -0.087698, 1e-6);
  tween->advanceTime(0.5);
  // The last value is what the curve yields at its end, rounding included, and not a copy of the
  // end value 1. The comparison is exact on purpose.
  EXPECT_EQ(num(target, "x"), 0.9999999999999998);
}

TEST(TweenTest, PropertyAnimatedTwiceWritesBothAndReportsTheFirstEnd) {
  auto target = vars({{"x", 0.0}});
  auto tween = make<Tween>(target, 1.0);
  tween->animate("x", 10);
  tween->animate("x", 20);
  tween->advanceTime(1);
  // Both entries are kept. The second one's value remains in the target, while `getEndValue`
  // answers with the first entry it holds for the name.
  EXPECT_EQ(num(target, "x"), 20);
  EXPECT_EQ(tween->getEndValue("x"), 10);
  EXPECT_EQ(messageOf([&] { tween->getEndValue("y"); }), "The property 'y' is not animated");
}

TEST(TweenTest, HelpersAnimateTheirProperties) {
  auto tween = make<Tween>(vars({}), 1.0);
  // The target is empty and the tween is never advanced: `getEndValue` answers from what the
  // helpers registered.
  tween->scaleTo(2);
  tween->moveTo(3, 4);
  tween->fadeTo(0.5);
  EXPECT_EQ(tween->getEndValue("scaleY"), 2);
  EXPECT_EQ(tween->getEndValue("y"), 4);
  EXPECT_EQ(tween->getEndValue("alpha"), 0.5);
}

TEST(TweenTest, NullTargetAnimatesNothingButStillCompletes) {
  auto tween = make<Tween>(nullptr, 1.0);
  // With a null target nothing is registered, which is why `getEndValue` raises below, but the
  // clock runs on to completion.
  tween->animate("x", 1);
  int completed = 0;
  tween->setOnComplete(fn([&] { ++completed; }));
  tween->advanceTime(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(messageOf([&] { tween->getEndValue("x"); }), "The property 'x' is not animated");
}

TEST(TweenTest, CallbacksGetTheirArguments) {
  auto tween = make<Tween>(nullptr, 1.0);
  std::string got;
  tween->setOnComplete(fn([&](Value a, Value b) { got = a.toString() + b.toString(); }));
  // The array is spread over the callback's parameters in order: "a" and 1 arrive separately and
  // join to "a1".
  tween->setOnCompleteArgs(make<runtime::Array>(std::initializer_list<Value>{"a", 1}));
  tween->advanceTime(1);
  EXPECT_EQ(got, "a1");
}

TEST(TweenTest, TransitionErrors) {
  auto tween = make<Tween>(nullptr, 1.0);
  EXPECT_EQ(messageOf([&] { tween->setTransition("custom"); }), "Invalid transiton: custom");
  // The refused name stays in place, with no function to go with it.
  EXPECT_EQ(tween->transition(), "custom");
  EXPECT_FALSE(tween->transitionFunc());
  EXPECT_EQ(messageOf([&] { tween->reset(nullptr, 1, 3); }),
            "Transition must be either a string or a function");
  // Given a function instead of a name, the tween keeps that very function and reports its
  // transition as "custom".
  auto f = fn([](double r) { return r; });
  tween->reset(nullptr, 1, f);
  EXPECT_EQ(tween->transition(), "custom");
  EXPECT_EQ(tween->transitionFunc(), f);
}

TEST(TweenTest, NegativeRepeatCountEndsLikeOne) {
  auto target = vars({{"x", 0.0}});
  auto tween = make<Tween>(target, 1.0);
  tween->animate("x", 10);
  tween->setRepeatCount(-2);
  int completed = 0;
  tween->setOnComplete(fn([&] { ++completed; }));
  // The first cycle runs in spite of the negative count and ends the tween, so the other two
  // seconds of this step start no further cycle.
  tween->advanceTime(3);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(tween->isComplete());
  EXPECT_EQ(num(target, "x"), 10);
}

TEST(TweenTest, PoolReturnsTheSameTweenResetWithItsNextTween) {
  auto next = make<Tween>(nullptr, 1.0);
  auto tween = Tween::fromPool(vars({}), 2.0);
  tween->setOnRepeat(fn([] {}));
  tween->setNextTween(next);
  tween->addEventListener("x", fn([] {}));
  // The local handle still points at the pooled tween, which lets the test see that target and
  // listeners are cleared on return and not on reuse.
  Tween::toPool(tween);
  EXPECT_FALSE(tween->hasEventListener("x"));
  EXPECT_TRUE(tween->target().isNull());
  auto again = Tween::fromPool(nullptr, 3.0, Transitions::EASE_IN);
  EXPECT_EQ(again, tween);
  EXPECT_EQ(again->totalTime(), 3.0);
  EXPECT_EQ(again->transition(), "easeIn");
  EXPECT_FALSE(again->onRepeat());
  // The next tween survives both the return to the pool and the reset, so code that takes a tween
  // from the pool cannot count on a null here.
  EXPECT_EQ(again->nextTween(), next);
}

// --- tweens made by the juggler

TEST(JugglerTweenTest, PropertiesConfigureTheTweenOrAnimateTheTarget) {
  Juggler juggler;
  auto target = vars({{"x", 0.0}, {"y", 8.0}});
  int completed = 0;
  // `delay` and `onComplete` set up the tween itself, while `x` and `y` are animated on the
  // target.
  juggler.tween(target, 1.0,
                vars({{"x", 100}, {"y", "not a number"}, {"delay", 0.5}, {"onComplete", fn([&] {
                                                                            ++completed;
                                                                          })}}));
  EXPECT_TRUE(juggler.containsTweens(target));
  // This uses up the delay exactly and leaves x alone. The 20 set next becomes the start value, so
  // half a second later x is 20 + 0.5 * (100 - 20) = 60.
  juggler.advanceTime(0.5);
  EXPECT_EQ(num(target, "x"), 0);
  target->set("x", 20.0);
  juggler.advanceTime(0.5);
  EXPECT_EQ(num(target, "x"), 60);
  // The text counts as an end value of 0, so y is halfway from 8 to 0.
  EXPECT_EQ(num(target, "y"), 4);
  juggler.advanceTime(0.5);
  EXPECT_EQ(num(target, "x"), 100);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(juggler.containsTweens(target));
}

TEST(JugglerTweenTest, UnknownPropertyAndTransitionAreRefused) {
  Juggler juggler;
  auto target = vars({{"x", 0.0}});
  EXPECT_EQ(messageOf([&] {
              juggler.tween(target, 1, vars({{"x", 1}, {"wobble", 1}}));
            }),
            "Invalid property: wobble");
  EXPECT_EQ(messageOf([&] {
              juggler.tween(target, 1, vars({{"transition", "nope"}}));
            }),
            "Invalid transiton: nope");
  // Neither failed call leaves a tween behind, not even the first, which also named the valid `x`.
  EXPECT_FALSE(juggler.containsTweens(target));
}

TEST(JugglerTweenTest, CompletionPoolsTheTweenAddsTheNextAndThenCallsBack) {
  Juggler juggler;
  auto target = vars({{"x", 0.0}});
  auto next = make<Tween>(target, 1.0);
  next->animate("x", -10);
  Ref<Tween> pooledAtCallback;
  bool nextWasAdded = false;
  juggler.tween(
      target, 1.0,
      vars({{"x", 10}, {"nextTween", next}, {"onComplete", fn([&] {
                                               nextWasAdded = juggler.contains(next.get());
                                               // Taking a tween inside the callback shows that the
                                               // juggler has returned its own by then. The pool
                                               // belongs to no instance and may hold tweens from
                                               // earlier tests, so the check of `nextTween` tells
                                               // this one apart.
                                               pooledAtCallback = Tween::fromPool(nullptr, 1);
                                             })}}));
  juggler.advanceTime(1);
  EXPECT_TRUE(nextWasAdded);
  ASSERT_TRUE(pooledAtCallback);
  EXPECT_EQ(pooledAtCallback->nextTween(), next);  // the juggler's own, back in the pool
  EXPECT_FALSE(pooledAtCallback->onComplete());
  EXPECT_FALSE(juggler.contains(pooledAtCallback.get()));
  // The added tween starts from the 10 that the first one left and ends at -10.
  juggler.advanceTime(1);
  EXPECT_EQ(num(target, "x"), -10);
}

TEST(JugglerTweenTest, RemoveTweensDropsOnlyTheTweensOfThatTarget) {
  Juggler juggler;
  auto a = vars({{"x", 0.0}});
  auto b = vars({{"x", 0.0}});
  auto other = make<Tween>(b, 1.0);
  juggler.tween(a, 1, vars({{"x", 1}}));
  juggler.tween(a, 1, vars({{"x", 2}}));
  juggler.add(other);
  juggler.removeTweens(a);
  // Null matches no tween and must be accepted without an error.
  juggler.removeTweens(nullptr);
  EXPECT_FALSE(juggler.containsTweens(a));
  EXPECT_FALSE(juggler.containsTweens(nullptr));
  EXPECT_TRUE(juggler.containsTweens(b));
  EXPECT_TRUE(juggler.contains(other.get()));
  // If a tween of `a` were left, this step would move its x to 1 or 2.
  juggler.advanceTime(1);
  EXPECT_EQ(num(a, "x"), 0);
}

}  // namespace
