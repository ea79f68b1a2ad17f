#pragma once

#include <vector>

namespace runtime {

// A vector borrowed from a pool of spare ones and given back, emptied, when it goes out of
// scope: the snapshots a dispatch or a frame step takes every frame stop allocating once the
// pool is warm. Nested and re-entrant users each borrow their own.
template <class T>
class ScratchVector {
 public:
  ScratchVector() {
    auto& spare = pool();
    if (spare.empty()) return;
    items_ = std::move(spare.back());
    spare.pop_back();
  }
  ~ScratchVector() {
    items_.clear();  // element destructors may borrow too: give back afterwards
    pool().push_back(std::move(items_));
  }
  ScratchVector(const ScratchVector&) = delete;
  ScratchVector& operator=(const ScratchVector&) = delete;

  std::vector<T>& operator*() { return items_; }
  std::vector<T>* operator->() { return &items_; }

 private:
  static std::vector<std::vector<T>>& pool() {
    static std::vector<std::vector<T>> spare;
    return spare;
  }

  std::vector<T> items_;
};

}  // namespace runtime
