/*
 * Drives a repeating TimerQueue entry and turns its runs into timer events. The entry's id doubles
 * as the running flag: start() stores it, stop() sets it to 0, and tick() stops the timer itself
 * once the repeat count is reached.
 */
#include "platform/app/Timer.h"

#include <cmath>

#include "platform/app/TimerQueue.h"
#include "runtime/core/Error.h"

namespace platform::app {

using events::TimerEvent;

namespace {
void checkDelay(double delay) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(delay >= 0) || std::isinf(delay))
    runtime::raise<runtime::RangeError>("The Timer delay specified is out of range.", 2066);
}
}  // namespace

Timer::Timer(double delay, int repeatCount) : delay_(delay), repeatCount_(repeatCount) {
  checkDelay(delay);
}

void Timer::setDelay(double delay) {
  checkDelay(delay);
  delay_ = delay;
  if (running()) TimerQueue::instance().reschedule(id_, delay_);
}

void Timer::setRepeatCount(int count) {
  repeatCount_ = count;
  // Lowering the count to or below the ticks already made stops the timer without a
  // "timerComplete".
  if (running() && repeatCount_ > 0 && currentCount_ >= repeatCount_) stop();
}

void Timer::start() {
  if (running()) return;
  // The pending tick holds the timer, as the platform keeps a running timer alive.
  runtime::Ref<Timer> self(this);
  id_ = TimerQueue::instance().schedule([self] { self->tick(); }, delay_, true);
}

void Timer::stop() {
  if (!running()) return;
  uint32_t id = id_;
  // Cleared before the cancel, because no member may be touched once the last reference could be
  // gone.
  id_ = 0;
  TimerQueue::instance().cancel(id);  // may release the last reference to this timer
}

void Timer::reset() {
  stop();
  currentCount_ = 0;
}

void Timer::tick() {
  ++currentCount_;
  bool complete = repeatCount_ > 0 && currentCount_ >= repeatCount_;
  runtime::Ref<Timer> keepAlive(this);
  // Decided and stopped before the dispatch: with a repeat count of 3, the third "timer" listener
  // already sees running() as false and may start the timer again.
  if (complete) stop();
  dispatchSpare(tickEvent_, TimerEvent::TIMER);
  if (complete) dispatchEvent(runtime::make<TimerEvent>(TimerEvent::TIMER_COMPLETE));
}

RUNTIME_DEFINE_CLASS(Timer, "platform.app::Timer",
                     c.base<events::EventDispatcher>()
                         .factory<double, int>()
                         .accessor("delay", &Timer::delay, &Timer::setDelay)
                         .accessor("repeatCount", &Timer::repeatCount, &Timer::setRepeatCount)
                         .accessor("currentCount", &Timer::currentCount)
                         .accessor("running", &Timer::running)
                         .method("start", &Timer::start)
                         .method("stop", &Timer::stop)
                         .method("reset", &Timer::reset))

}  // namespace platform::app
