/*
 * Turns a closure and its arguments into an entry of the shared TimerQueue and hands back the
 * entry's id. Timeouts and intervals differ only in the repeat flag, and both clear calls cancel
 * by id in the same queue.
 */
#include "platform/app/Timeouts.h"

#include "platform/app/TimerQueue.h"
#include "runtime/core/Error.h"

namespace platform::app {

namespace {

uint32_t schedule(runtime::Ref<runtime::Function> closure, double delayMs,
                  std::vector<runtime::Value> args, bool repeat) {
  if (!closure) runtime::raise<runtime::TypeError>("Parameter closure must be non-null.", 2007);
  // The queue entry owns the closure and arguments from here on, and an interval passes the same
  // stored arguments on each run.
  auto call = [closure = std::move(closure), args = std::move(args)] { closure->call(args); };
  return TimerQueue::instance().schedule(std::move(call), delayMs, repeat);
}

}  // namespace

uint32_t setTimeout(runtime::Ref<runtime::Function> closure, double delayMs,
                    std::vector<runtime::Value> args) {
  return schedule(std::move(closure), delayMs, std::move(args), false);
}

uint32_t setInterval(runtime::Ref<runtime::Function> closure, double delayMs,
                     std::vector<runtime::Value> args) {
  return schedule(std::move(closure), delayMs, std::move(args), true);
}

void clearTimeout(uint32_t id) {
  TimerQueue::instance().cancel(id);
}

void clearInterval(uint32_t id) {
  TimerQueue::instance().cancel(id);
}

}  // namespace platform::app
