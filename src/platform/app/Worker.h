#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform::app {

// Work that runs away from the main thread, on a few background threads. What it returns is
// handed to its `done` callback on the main thread, through the application's guard, in a
// "loads" phase after the post, never inside the call that posts it. In real time a job is
// handed back in the first "loads" phase after it finished; under the virtual clock every job
// posted before a "loads" phase began is waited for and handed back in it, in posting order, so
// that a run is reproducible.
class Worker {
 public:
  static Worker& instance();

  // `work` runs on another thread: it must not touch the main thread's objects (reference
  // counts are not atomic); `done` is made, called and destroyed on the main thread.
  template <class R>
  void post(std::function<R()> work, std::function<void(R&)> done) {
    submit(std::make_shared<TypedJob<R>>(std::move(work), std::move(done)));
  }
  // Jobs posted and not yet handed back.
  size_t pending() const { return posted_.size(); }

 private:
  struct Job {
    virtual ~Job() = default;
    virtual void run() = 0;      // on a background thread
    virtual void deliver() = 0;  // on the main thread
    bool finished = false;       // under the worker's lock
  };
  template <class R>
  struct TypedJob : Job {
    TypedJob(std::function<R()> w, std::function<void(R&)> d)
        : work(std::move(w)), done(std::move(d)) {}
    void run() override {
      result.emplace(work());
      work = nullptr;  // its captures go on the thread that used them
    }
    void deliver() override { done(*result); }
    std::function<R()> work;
    std::function<void(R&)> done;
    std::optional<R> result;
  };

  Worker();
  void submit(std::shared_ptr<Job> job);
  void loop();
  void handBack();

  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<std::shared_ptr<Job>> queue_;   // not started, under the lock
  std::deque<std::shared_ptr<Job>> posted_;  // main thread only, in posting order
  std::vector<std::thread> threads_;
};

}  // namespace platform::app
