#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "runtime/core/RecyclingContainers.h"

namespace platform::app {

// The pending timeouts, intervals and Timer ticks, run between frames by due time and then by
// creation order. Ids count from 1 upward and are never reused.
class TimerQueue {
 public:
  using Callback = std::function<void()>;
  // Runs one callback of a turn; the application loop passes its error guard.
  using Guard = std::function<void(const Callback&)>;

  static TimerQueue& instance();

  // A callback `delayMs` from now (NaN and negative delays count as 0), once or repeating.
  template <class F>
  uint32_t schedule(F callback, double delayMs, bool repeat) {
    using Held = Task<F>;
    return add(std::allocate_shared<Held>(runtime::RecyclingAllocator<Held>(), std::move(callback)),
               delayMs, repeat);
  }
  // Moves a pending entry's next run to `delayMs` from now; false when it is gone.
  bool reschedule(uint32_t id, double delayMs);
  // Harmless for an id that fired or never existed; false then.
  bool cancel(uint32_t id);
  bool isPending(uint32_t id) const { return entries_.count(id) != 0; }
  size_t size() const { return entries_.size(); }
  // One turn: every entry due now that existed when the turn began runs at most once, in due
  // order; cancelling an entry inside the turn stops it from running in that turn.
  void runDue(const Guard& guard);
  // The time of the earliest pending run, or infinity.
  double nextDue() const;
  // Marks the entries created from now on: `nextDueSince` looks only at those.
  uint64_t mark() const { return nextOrder_; }
  // The earliest due time of the timeouts (not intervals) created since `mark`, or infinity.
  double nextDueSince(uint64_t mark) const;

 private:
  // The callback as it was given, in recycled storage: timeouts come and go every frame.
  struct Runner {
    virtual ~Runner() = default;
    virtual void run() const = 0;
  };
  template <class F>
  struct Task final : Runner {
    explicit Task(F f) : f(std::move(f)) {}
    void run() const override { f(); }
    F f;
  };
  uint32_t add(std::shared_ptr<const Runner> runner, double delayMs, bool repeat);

  struct Entry {
    // Shared with a run under way, which the callback may cancel (a copy of the callback would
    // allocate on every run).
    std::shared_ptr<const Runner> callback;
    double delay;
    double due;
    uint64_t order;  // creation order; ties on due time go to the older entry
    bool repeat;
  };
  using Key = std::pair<double, uint64_t>;

  void arm(uint32_t id, Entry& entry, double due);

  uint32_t nextId_ = 1;
  uint64_t nextOrder_ = 0;
  std::unordered_map<uint32_t, Entry, std::hash<uint32_t>, std::equal_to<>,
                     runtime::RecyclingAllocator<std::pair<const uint32_t, Entry>>>
      entries_;
  runtime::RecyclingMap<Key, uint32_t> byDue_;
};

}  // namespace platform::app
