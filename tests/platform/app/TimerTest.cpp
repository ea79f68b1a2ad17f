/*
 * Checks Timer: counting up to a repeat count, stopping and resuming, changing the delay, the
 * events it sends, its lifetime and the delays it refuses. Time moves only through step(), and
 * each step that reaches the delay brings one tick. A running timer holds itself, so tests that
 * leave an endless one running must stop it.
 */
#include "platform/app/Timer.h"

#include <cmath>

#include "AppFixture.h"
#include "platform/events/TimerEvent.h"

using namespace platform::app;
using platform::events::Event;
using platform::events::TimerEvent;
using runtime::fn;
using runtime::make;

class TimerTest : public AppTest {};

TEST_F(TimerTest, TicksUntilTheRepeatCountThenCompletes) {
  auto timer = make<Timer>(100, 3);
  std::vector<std::string> log;
  timer->addEventListener(
      TimerEvent::TIMER, fn([&](Event* e) {
        // The count already includes the current tick, so the first event logs "timer1".
        log.push_back(e->type() +
                      std::to_string(static_cast<Timer*>(e->target().get())->currentCount()));
      }));
  timer->addEventListener(TimerEvent::TIMER_COMPLETE,
                          fn([&](Event* e) { log.push_back(e->type()); }));
  timer->start();
  EXPECT_TRUE(timer->running());
  // Two steps more than the repeat count, to show that nothing follows completion.
  for (int i = 0; i < 5; ++i) step(100);
  EXPECT_EQ(log, (std::vector<std::string>{"timer1", "timer2", "timer3", "timerComplete"}));
  EXPECT_FALSE(timer->running());
  EXPECT_EQ(timer->currentCount(), 3);
  timer->reset();
  EXPECT_EQ(timer->currentCount(), 0);
}

TEST_F(TimerTest, StopKeepsTheCountAndStartResumes) {
  auto timer = make<Timer>(50);
  timer->start();
  timer->start();  // already running: one schedule
  step(50);
  step(50);
  timer->stop();
  // Four periods pass while stopped, and the count stays at 2.
  step(200);
  EXPECT_EQ(timer->currentCount(), 2);
  timer->start();
  step(50);
  EXPECT_EQ(timer->currentCount(), 3);
  timer->setDelay(200);  // restarts the interval
  // 150 ms would be three ticks at the old delay, but falls short of the new 200.
  step(150);
  EXPECT_EQ(timer->currentCount(), 3);
  step(50);
  EXPECT_EQ(timer->currentCount(), 4);
  timer->stop();
}

TEST_F(TimerTest, TickEventsThatListenersKeepStayAsDispatched) {
  auto timer = make<Timer>(10, 3);
  std::vector<runtime::Ref<Event>> kept;
  timer->addEventListener(TimerEvent::TIMER, fn([&](Event* e) {
                            // Keeps the events of ticks 1 and 3 and lets the second go, so a kept
                            // event must not be reused for a later tick, whatever happens to a
                            // released one.
                            if (timer->currentCount() != 2) kept.emplace_back(e);
                          }));
  timer->start();
  for (int i = 0; i < 3; ++i) step(10);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_NE(kept[0].get(), kept[1].get());
  for (const auto& e : kept) {
    EXPECT_EQ(e->type(), TimerEvent::TIMER);
    EXPECT_EQ(e->target().get(), timer.get());
  }
}

TEST_F(TimerTest, ARunningTimerKeepsItselfAlive) {
  runtime::WeakRef<Timer> weak;
  {
    auto timer = make<Timer>(10, 2);
    weak = timer;
    timer->start();
  }
  EXPECT_FALSE(weak.expired());
  step(10);
  EXPECT_FALSE(weak.expired());
  // The second tick reaches the repeat count; the timer stops and lets go of itself.
  step(10);
  EXPECT_TRUE(weak.expired());
}

TEST_F(TimerTest, OutOfRangeDelaysAreRangeErrors) {
  // NaN compares false with everything, so a plain test for negative values would let it through.
  for (double bad : {-1.0, double(INFINITY), double(NAN)}) {
    try {
      make<Timer>(bad);
      ADD_FAILURE() << bad;
    } catch (const runtime::Exception& e) {
      ASSERT_NE(e.error(), nullptr);
      EXPECT_EQ(e.error()->errorID(), 2066);
    }
  }
  // The setter refuses the same kind of value as the constructor.
  EXPECT_THROW(make<Timer>(10)->setDelay(-5), runtime::Exception);
}
