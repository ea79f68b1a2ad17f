#include "platform/app/Worker.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/app/Clock.h"

namespace platform::app {

Worker& Worker::instance() {
  // Never destroyed: its threads wait on it until the process ends.
  static Worker* worker = new Worker();
  return *worker;
}

Worker::Worker() {
  // A decode or a connection runs while the main thread draws; one core stays with it.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < std::min(3u, cores - 1); ++i) {
    threads_.emplace_back([this] { loop(); });
    threads_.back().detach();
  }
  Application::instance().addPhaseHook(Phase::Loads, [this] { handBack(); });
}

void Worker::submit(std::shared_ptr<Job> job) {
  posted_.push_back(job);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void Worker::loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return !queue_.empty(); });
    std::shared_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    job->run();
    lock.lock();
    job->finished = true;
    job.reset();  // the main thread's reference is the last: `done` dies there
    finished_.notify_all();
  }
}

void Worker::handBack() {
  if (posted_.empty()) return;  // most frames: nothing to wait for, nothing to hand back
  // Jobs posted by the callbacks below wait for the next phase.
  std::deque<std::shared_ptr<Job>> ready;
  {
    std::unique_lock lock(mutex_);
    const size_t count = posted_.size();
    if (Clock::isVirtual()) {
      finished_.wait(lock, [&] {
        return std::all_of(posted_.begin(), posted_.begin() + static_cast<ptrdiff_t>(count),
                           [](const auto& job) { return job->finished; });
      });
    }
    auto last = posted_.begin() + static_cast<ptrdiff_t>(count);
    auto split =
        std::stable_partition(posted_.begin(), last, [](const auto& job) { return job->finished; });
    ready.assign(std::make_move_iterator(posted_.begin()), std::make_move_iterator(split));
    posted_.erase(posted_.begin(), split);
  }
  for (const auto& job : ready) Application::guard([&] { job->deliver(); });
}

}  // namespace platform::app
