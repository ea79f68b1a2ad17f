/*
 * Checks setTimeout, setInterval, their clear functions and the TimerQueue behind them, then the
 * Clock they depend on. Each step() moves the virtual clock by a chosen amount and runs one frame,
 * whose timer turn fires what is due, by due time and then by creation. Most callbacks append to a
 * log or count their calls, which shows in which turn they ran. The Clock tests switch to real
 * time and back to virtual before they end.
 */
#include "platform/app/Timeouts.h"

#include <cmath>
#include <string>

#include "AppFixture.h"
#include "platform/app/TimerQueue.h"

using namespace platform::app;
using runtime::fn;
using runtime::restFn;
using runtime::Value;

namespace {
using Log = std::vector<std::string>;

// Makes a callback that logs its name followed by the arguments the timer hands it. It refers to
// the caller's log, which must therefore outlive the timer.
runtime::Ref<runtime::Function> note(Log& log, std::string name) {
  return restFn(0, [&log, name](std::span<const Value> args) {
    std::string line = name;
    for (const Value& a : args) line += " " + a.toString();
    log.push_back(line);
    return Value();
  });
}
}  // namespace

class Timeouts : public AppTest {};

TEST_F(Timeouts, RunByDueTimeThenCreationOrderWithTheirArguments) {
  Log log;
  uint32_t first = timeout(setTimeout(note(log, "A"), 20));
  timeout(setTimeout(note(log, "B"), 10));
  timeout(setTimeout(note(log, "C"), 10));
  // Values after the delay are passed on to the callback, giving "D 5 x".
  uint32_t last = timeout(setTimeout(note(log, "D"), 0, 5, std::string("x")));
  EXPECT_EQ(last, first + 3);
  step(5);
  EXPECT_EQ(log, (Log{"D 5 x"}));
  step(4);
  EXPECT_EQ(log.size(), 1u);
  // The clock now stands at 10 ms, where B and C are both due; B was created first.
  step(1);
  EXPECT_EQ(log, (Log{"D 5 x", "B", "C"}));
  step(100);  // once only
  EXPECT_EQ(log, (Log{"D 5 x", "B", "C", "A"}));
  EXPECT_FALSE(TimerQueue::instance().isPending(first));
}

TEST_F(Timeouts, ALateTurnRunsEverythingDueInDueOrder) {
  Log log;
  timeout(setTimeout(note(log, "late"), 30));
  timeout(setTimeout(note(log, "early"), 10));
  // Due 1 ms after the turn at 30 ms, so it must not run.
  timeout(setTimeout(note(log, "never"), 31));
  step(30);
  EXPECT_EQ(log, (Log{"early", "late"}));
}

TEST_F(Timeouts, ACallbackCancelsAnotherDueInTheSameTurn) {
  Log log;
  // Captured by reference, because the id is only known once the second timeout exists, after the
  // callback was made.
  uint32_t victim = 0;
  timeout(setTimeout(fn([&] {
                       log.push_back("killer");
                       clearTimeout(victim);
                       clearTimeout(
                           victim);  // twice, and for ids that fired or never were: harmless
                       clearInterval(999999);
                     }),
                     10));
  victim = timeout(setTimeout(note(log, "victim"), 10));
  step(10);
  step(10);
  EXPECT_EQ(log, (Log{"killer"}));
}

TEST_F(Timeouts, ACallbackWhoseReleaseClearsOthersIsClearedSafely) {
  Log log;
  uint32_t other = timeout(setTimeout(note(log, "other"), 10));
  // Clearing this one destroys its callback, which clears the other from inside the outer
  // clearTimeout call.
  uint32_t first =
      timeout(TimerQueue::instance().schedule(releasing([&] { clearTimeout(other); }), 10, false));
  clearTimeout(first);
  step(10);
  EXPECT_TRUE(log.empty());
}

TEST_F(Timeouts, NewTimeoutsWaitForTheNextTurnEvenWithoutDelay) {
  Log log;
  timeout(setTimeout(fn([&] {
                       log.push_back("outer");
                       timeout(setTimeout(note(log, "inner"), 0));
                       // A negative delay behaves like zero and still waits for the next turn.
                       timeout(setTimeout(note(log, "negative"), -5));
                     }),
                     0));
  step(0);
  EXPECT_EQ(log, (Log{"outer"}));
  step(0);
  EXPECT_EQ(log, (Log{"outer", "inner", "negative"}));
}

TEST_F(Timeouts, IntervalsReArmUntilClearedAndRunOnceATurn) {
  int ticks = 0;
  uint32_t id = timeout(setInterval(fn([&] { ++ticks; }), 100));
  for (int i = 0; i < 10; ++i) step(100);
  EXPECT_EQ(ticks, 10);
  step(1000);  // missed beats are not made up in a burst
  EXPECT_EQ(ticks, 11);
  // The next beat is counted from the late turn and not from the old rhythm, so 99 ms gives
  // nothing and 100 ms gives a tick.
  step(99);
  EXPECT_EQ(ticks, 11);
  step(1);
  EXPECT_EQ(ticks, 12);
  clearInterval(id);
  step(500);
  EXPECT_EQ(ticks, 12);

  int zero = 0;
  // An interval of zero ticks once per turn and does not loop within one.
  timeout(setInterval(fn([&] { ++zero; }), 0));
  step(0);
  step(0);
  EXPECT_EQ(zero, 2);
}

TEST_F(Timeouts, AnIntervalMayClearItself) {
  int ticks = 0;
  uint32_t id = 0;
  id = timeout(setInterval(fn([&] {
                             if (++ticks == 3) clearInterval(id);
                           }),
                           10));
  app.advance(1000);
  // 1000 ms would leave room for many more ticks; clearing from inside the callback also stops the
  // re-arming.
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(TimerQueue::instance().isPending(id));
}

TEST_F(Timeouts, FramesDriveTimersUnderTheVirtualClock) {
  int start = getTimer();
  int ticks = 0;
  timeout(setInterval(fn([&] { ++ticks; }), 100));
  app.advance(1000);  // 60 frames of 1000/60 ms
  EXPECT_EQ(getTimer() - start, 1000);
  // Six frames make 100 ms, so the ten beats fall on every sixth frame.
  EXPECT_EQ(ticks, 10);
}

TEST_F(Timeouts, NullClosureIsATypeError) {
  EXPECT_THROW(setTimeout(nullptr, 10), runtime::Exception);
}

TEST(Clock, VirtualTimeMovesOnlyWhenAdvancedAndNeverRunsBackwards) {
  Clock::setVirtual(true);
  double t = Clock::now();
  Clock::advance(250.5);
  // A negative step is ignored.
  Clock::advance(-100);
  EXPECT_EQ(Clock::now(), t + 250.5);
  EXPECT_EQ(getTimer(), static_cast<int>(std::floor(t + 250.5)));
  Clock::setVirtual(false);
  // Real time carries on from the virtual reading and does not fall back behind it.
  EXPECT_GE(Clock::now(), t + 250.5);
  Clock::setVirtual(true);
}

TEST(Clock, ARestartReadsRealTimeFromZeroAsAFreshProcess) {
  Clock::setVirtual(true);
  // Puts the clock a minute ahead, so a reading below 1000 can only come from the restart.
  Clock::advance(60000);
  Clock::restart();
  EXPECT_FALSE(Clock::isVirtual());
  EXPECT_LT(Clock::now(), 1000);
  Clock::setVirtual(true);
}
