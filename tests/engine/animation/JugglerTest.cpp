/*
 * Tests the juggler, which advances a list of animatable objects, and the delayed calls it can
 * create. The first half uses a probe whose hook changes the list in the middle of a walk, then
 * reads step counts and call order to see who was advanced. The second half counts how often a
 * delayed call fires and when it leaves the juggler. Time moves only through explicit advanceTime
 * calls, so results do not depend on a clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/events/Event.h"
#include "runtime/core/Error.h"

namespace {

using engine::animation::DelayedCall;
using engine::animation::IAnimatable;
using engine::animation::Juggler;
using engine::events::Event;
using engine::events::EventDispatcher;
using runtime::fn;
using runtime::make;
using runtime::Ref;
using runtime::Value;

// An animatable that counts its steps and runs a hook in each.
class Probe : public EventDispatcher, public IAnimatable {
 public:
  // The counters are updated before the hook runs, so a step whose hook throws is still counted.
  void advanceTime(double time) override {
    ++steps;
    lastTime = time;
    if (hook) hook();
  }
  int steps = 0;
  double lastTime = 0;
  std::function<void()> hook;
};

// Adding an object again neither advances it twice nor moves it: the order is "ab", not "aba" or
// "ba".
TEST(JugglerTest, AdvancesInOrderAndIgnoresNullAndDuplicates) {
  Juggler juggler;
  std::string order;
  auto a = make<Probe>(), b = make<Probe>();
  a->hook = [&] { order += "a"; };
  b->hook = [&] { order += "b"; };
  juggler.add(a);
  juggler.add(nullptr);
  juggler.add(b);
  juggler.add(a);
  juggler.advanceTime(0.25);
  EXPECT_EQ(order, "ab");
  EXPECT_EQ(a->lastTime, 0.25);
  EXPECT_TRUE(juggler.contains(a.get()));
  EXPECT_FALSE(juggler.contains(nullptr));
}

TEST(JugglerTest, ElapsedTimeGrowsEvenWhenEmpty) {
  Juggler juggler;
  juggler.advanceTime(0.5);
  juggler.advanceTime(0.25);
  EXPECT_EQ(juggler.elapsedTime(), 0.75);
}

// The hook adds b again on the second walk; that is a duplicate, so b still makes only one step.
TEST(JugglerTest, ObjectAddedDuringAWalkWaitsForTheNextWalk) {
  Juggler juggler;
  auto a = make<Probe>(), b = make<Probe>();
  a->hook = [&] { juggler.add(b); };
  juggler.add(a);
  juggler.advanceTime(0.1);
  EXPECT_EQ(b->steps, 0);
  juggler.advanceTime(0.1);
  EXPECT_EQ(b->steps, 1);
  EXPECT_EQ(a->steps, 2);
}

// The object after the removed one must not be skipped when the list closes up, hence two steps
// for c. Removal also has to take the juggler's listener off the object.
TEST(JugglerTest, SelfRemovalDuringItsTurnAdvancesItOnce) {
  Juggler juggler;
  auto a = make<Probe>(), b = make<Probe>(), c = make<Probe>();
  b->hook = [&] { juggler.remove(b.get()); };
  juggler.add(a);
  juggler.add(b);
  juggler.add(c);
  juggler.advanceTime(0.1);
  EXPECT_EQ(b->steps, 1);
  EXPECT_FALSE(juggler.contains(b.get()));
  EXPECT_FALSE(b->hasEventListener(Event::REMOVE_FROM_JUGGLER));
  juggler.advanceTime(0.1);
  EXPECT_EQ(a->steps, 2);
  EXPECT_EQ(b->steps, 1);
  EXPECT_EQ(c->steps, 2);
}

// The first walk runs a, passes over the removed b, runs c and leaves the new d waiting, giving
// "ac". The second runs a, c and d, so survivors keep their order and d comes last.
TEST(JugglerTest, RemovalBeforeItsTurnSkipsTheObjectAndHolesCloseInOrder) {
  Juggler juggler;
  std::string order;
  auto a = make<Probe>(), b = make<Probe>(), c = make<Probe>(), d = make<Probe>();
  a->hook = [&] {
    order += "a";
    juggler.remove(b.get());
    juggler.add(d);
  };
  b->hook = [&] { order += "b"; };
  c->hook = [&] { order += "c"; };
  d->hook = [&] { order += "d"; };
  juggler.add(a);
  juggler.add(b);
  juggler.add(c);
  juggler.advanceTime(0.1);
  juggler.advanceTime(0.1);
  EXPECT_EQ(order, "acacd");
}

// After the purge the running walk must not reach b, although b was still waiting for its turn.
TEST(JugglerTest, PurgeDuringAWalkStopsItAndEmptiesTheList) {
  Juggler juggler;
  auto a = make<Probe>(), b = make<Probe>();
  a->hook = [&] { juggler.purge(); };
  juggler.add(a);
  juggler.add(b);
  juggler.advanceTime(0.1);
  EXPECT_EQ(b->steps, 0);
  EXPECT_FALSE(juggler.contains(a.get()));
  EXPECT_FALSE(a->hasEventListener(Event::REMOVE_FROM_JUGGLER));
  juggler.advanceTime(0.1);
  EXPECT_EQ(a->steps, 1);
}

// An object can ask to be dropped by dispatching this event, which is why the juggler listens to
// it from add until removal.
TEST(JugglerTest, RemoveFromJugglerEventDropsTheObject) {
  Juggler juggler;
  auto a = make<Probe>();
  juggler.add(a);
  EXPECT_TRUE(a->hasEventListener(Event::REMOVE_FROM_JUGGLER));
  a->dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
  EXPECT_FALSE(juggler.contains(a.get()));
  EXPECT_FALSE(a->hasEventListener(Event::REMOVE_FROM_JUGGLER));
}

// The first object is removed beforehand so that the walk that throws starts on a list that has
// just lost an entry. The error leaves advanceTime and c gets no step, but the next walk must
// reach b and c once each. The failed step counts for b, so b has 2 and c has 1.
TEST(JugglerTest, ErrorInAnObjectLeavesTheListValid) {
  Juggler juggler;
  auto a = make<Probe>(), b = make<Probe>(), c = make<Probe>();
  bool fail = true;
  b->hook = [&] {
    if (fail) runtime::raise<runtime::Error>("boom");
  };
  juggler.add(a);
  juggler.add(b);
  juggler.add(c);
  juggler.remove(a.get());
  EXPECT_THROW(juggler.advanceTime(0.1), runtime::Exception);
  EXPECT_EQ(c->steps, 0);
  fail = false;
  juggler.advanceTime(0.1);
  EXPECT_EQ(b->steps, 2);
  EXPECT_EQ(c->steps, 1);
}

// A juggler is itself animatable, so it can be added to another and hands the same time on to its
// own objects.
TEST(JugglerTest, NestedJugglerDrivesItsGroup) {
  Juggler outer;
  auto inner = make<Juggler>();
  auto a = make<Probe>();
  inner->add(a);
  outer.add(inner);
  outer.advanceTime(0.2);
  EXPECT_EQ(a->lastTime, 0.2);
  EXPECT_EQ(inner->elapsedTime(), 0.2);
}

// The object outlives the juggler here. Its listener must not own the juggler, or the weak
// reference would not expire at the end of the block.
TEST(JugglerTest, DroppedJugglerDoesNotLingerThroughItsObjects) {
  auto a = make<Probe>();
  runtime::WeakRef<Juggler> weak;
  {
    auto juggler = make<Juggler>();
    juggler->add(a);
    weak = juggler;
  }
  EXPECT_TRUE(weak.expired());
  a->dispatchEventWith(Event::REMOVE_FROM_JUGGLER);  // the weak listener does nothing
}

// --- delayed calls

TEST(DelayedCallTest, NullCallAddsNothingAndZeroDelayWaitsForTheShortestPeriod) {
  // A delay of 0 is raised to 0.0001 seconds, so the call does not fire at once. Two steps of half
  // that length add up to it exactly, and the second one fires.
  Juggler juggler;
  EXPECT_FALSE(juggler.delayCall(nullptr, 1));
  int calls = 0;
  auto call = juggler.delayCall(fn([&] { ++calls; }), 0);
  EXPECT_EQ(call->totalTime(), 0.0001);
  juggler.advanceTime(0.00005);
  EXPECT_EQ(calls, 0);
  juggler.advanceTime(0.00005);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(call->isComplete());
  EXPECT_FALSE(juggler.contains(call.get()));
}

// The second step shows that a finished call neither fires nor reports its removal again.
TEST(DelayedCallTest, ArgumentsAreHandedToTheCallBeforeTheRemovalEvent) {
  Juggler juggler;
  std::vector<std::string> log;
  auto call = juggler.delayCall(
      fn([&](Value a, Value b) { log.push_back(a.toString() + b.toString()); }), 0.5, {"x", 3});
  call->addEventListener(Event::REMOVE_FROM_JUGGLER, fn([&] { log.push_back("removed"); }));
  juggler.advanceTime(0.6);
  juggler.advanceTime(0.6);
  EXPECT_EQ(log, (std::vector<std::string>{"x3", "removed"}));
}

// Removal and completion are separate expectations because they can differ: with a count of -1 the
// call leaves the juggler without ever being complete.
struct RepeatCase {
  int repeatCount;
  double step;
  int steps;
  int expectedCalls;
  bool removed;
  bool complete;
};

class DelayedCallRepeatTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(DelayedCallRepeatTest, CallsPerPeriodThenRemoval) {
  const RepeatCase& c = GetParam();
  Juggler juggler;
  int calls = 0;
  auto call = juggler.delayCall(fn([&] { ++calls; }), 0.1);
  call->setRepeatCount(c.repeatCount);
  for (int i = 0; i < c.steps; ++i) juggler.advanceTime(c.step);
  EXPECT_EQ(calls, c.expectedCalls);
  EXPECT_EQ(juggler.contains(call.get()), !c.removed);
  EXPECT_EQ(call->isComplete(), c.complete);
}

// All rows use a period of 0.1. A step of 1.0 would hold ten periods, yet a count of 3 stops it
// after three calls. A count of 0 means no end: a step of 0.35 covers three whole periods and the
// call stays in the juggler.
INSTANTIATE_TEST_SUITE_P(
    Counts, DelayedCallRepeatTest,
    ::testing::Values(RepeatCase{1, 0.1, 5, 1, true, true},     // once
                      RepeatCase{3, 0.1, 10, 3, true, true},    // three periods, then removed
                      RepeatCase{3, 1.0, 1, 3, true, true},     // one long step, three calls
                      RepeatCase{-1, 0.1, 5, 1, true, false},   // like 1, never "complete"
                      RepeatCase{0, 0.35, 1, 3, false, false},  // for ever: one call per period
                      RepeatCase{0, 0.1, 20, 20, false, false}));

// Of the 0.35 step, three periods use 0.3 and the remaining 0.05 counts towards the next call. The
// comparison allows for rounding in the subtraction.
TEST(DelayedCallTest, EndlessRepeatKeepsTheRestOfTheStep) {
  int calls = 0;
  auto call = make<DelayedCall>(fn([&] { ++calls; }), 0.1);
  call->setRepeatCount(0);
  call->advanceTime(0.35);
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(call->currentTime(), 0.05, 1e-9);
  EXPECT_EQ(call->repeatCount(), 0);
}

// A complete call ignores further time until it is reset. Reset replaces function and delay, sets
// the time back to 0 and the repeat count from 5 to 1, so one more call adds 10 to the first 1.
TEST(DelayedCallTest, ResetWaitsAgainWithOneCall) {
  int calls = 0;
  auto call = make<DelayedCall>(fn([&] { ++calls; }), 0.1);
  call->advanceTime(0.2);
  EXPECT_TRUE(call->isComplete());
  call->advanceTime(0.2);
  EXPECT_EQ(calls, 1);
  call->setRepeatCount(5);
  call->reset(fn([&] { calls += 10; }), 0.2);
  EXPECT_EQ(call->repeatCount(), 1);
  EXPECT_EQ(call->currentTime(), 0);
  call->advanceTime(0.2);
  EXPECT_EQ(calls, 11);
}

}  // namespace
