#include "platform/app/TimerQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/app/Clock.h"
#include "runtime/core/ScratchVector.h"

namespace platform::app {

namespace {
double sanitizedDelay(double ms) {
  return std::isnan(ms) || ms < 0 ? 0 : ms;
}
}  // namespace

TimerQueue& TimerQueue::instance() {
  // Never destroyed: pending callbacks may hold objects whose destructors reach the queue.
  static TimerQueue* queue = new TimerQueue;
  return *queue;
}

uint32_t TimerQueue::add(std::shared_ptr<const Runner> runner, double delayMs, bool repeat) {
  uint32_t id = nextId_++;
  double delay = sanitizedDelay(delayMs);
  Entry& e = entries_[id];
  e = Entry{std::move(runner), delay, 0, nextOrder_++, repeat};
  arm(id, e, Clock::now() + delay);
  return id;
}

bool TimerQueue::reschedule(uint32_t id, double delayMs) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return false;
  it->second.delay = sanitizedDelay(delayMs);
  arm(id, it->second, Clock::now() + it->second.delay);
  return true;
}

bool TimerQueue::cancel(uint32_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return false;
  byDue_.erase(Key{it->second.due, it->second.order});
  auto removed = std::move(it->second.callback);  // dies after the erase: it may cancel others
  entries_.erase(it);
  return true;
}

void TimerQueue::arm(uint32_t id, Entry& entry, double due) {
  // A re-armed entry moves its node: a repeating timer allocates nothing per run.
  auto node = byDue_.extract(Key{entry.due, entry.order});
  entry.due = due;
  if (!node) {
    byDue_[Key{due, entry.order}] = id;
    return;
  }
  node.key() = Key{due, entry.order};
  byDue_.insert(std::move(node));
}

void TimerQueue::runDue(const Guard& guard) {
  double now = Clock::now() + Clock::kTolerance;
  uint64_t turnOrder = nextOrder_;
  // Each entry runs at most once a turn, even when a repeat is due again at once.
  runtime::ScratchVector<uint32_t> ran;
  while (true) {
    auto it = byDue_.begin();
    while (it != byDue_.end() && it->first.first <= now &&
           (it->first.second >= turnOrder ||
            std::find(ran->begin(), ran->end(), it->second) != ran->end())) {
      ++it;
    }
    if (it == byDue_.end() || it->first.first > now) return;
    uint32_t id = it->second;
    ran->push_back(id);
    Entry& e = entries_.at(id);
    std::shared_ptr<const Runner> callback = e.callback;  // which may cancel its own entry
    if (e.repeat) {
      // Missed beats are skipped rather than run in a burst.
      double next = e.due + e.delay;
      arm(id, e, next <= now ? now + e.delay : next);
    } else {
      cancel(id);
    }
    // A callback that refers to the runner fits in the function object: nothing is allocated.
    guard([&runner = *callback] { runner.run(); });
  }
}

double TimerQueue::nextDue() const {
  return byDue_.empty() ? std::numeric_limits<double>::infinity() : byDue_.begin()->first.first;
}

double TimerQueue::nextDueSince(uint64_t mark) const {
  // The usual frame creates no timer: nothing to look for.
  if (mark == nextOrder_) return std::numeric_limits<double>::infinity();
  for (const auto& [key, id] : byDue_) {
    if (key.second >= mark && !entries_.at(id).repeat) return key.first;
  }
  return std::numeric_limits<double>::infinity();
}

}  // namespace platform::app
