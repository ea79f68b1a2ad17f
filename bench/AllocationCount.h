#pragma once

#include <atomic>
#include <cstdint>

namespace bench {

// Counts allocation calls of every thread while switched on: the C++ allocations (operator new,
// which is ours: the driver's threads are C) and every C allocation (malloc, calloc, realloc,
// the GL driver's included). Linking AllocationCount.cpp replaces those functions in the whole
// process.
class AllocationCount {
 public:
  static void on() { counting().store(true, std::memory_order_relaxed); }
  static void off() { counting().store(false, std::memory_order_relaxed); }
  static uint64_t news() { return news_.load(std::memory_order_relaxed); }
  static uint64_t mallocs() { return mallocs_.load(std::memory_order_relaxed); }

  static void countNew() {
    if (counting().load(std::memory_order_relaxed)) news_.fetch_add(1, std::memory_order_relaxed);
  }
  static void countMalloc() {
    if (counting().load(std::memory_order_relaxed)) {
      mallocs_.fetch_add(1, std::memory_order_relaxed);
    }
  }

 private:
  static std::atomic<bool>& counting() { return counting_; }
  static inline std::atomic<bool> counting_{false};
  static inline std::atomic<uint64_t> news_{0};
  static inline std::atomic<uint64_t> mallocs_{0};
};

}  // namespace bench
