#pragma once

#include <cstddef>

#include "runtime/core/BlockRecycler.h"

namespace runtime {

// Container storage from the block recycler: the lists and tables that objects made every frame
// carry (settings, a tween's records and registrations) reuse freed storage of their size.
template <class T>
class RecyclingAllocator {
 public:
  using value_type = T;

  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    return static_cast<T*>(BlockRecycler::allocate(n * sizeof(T), alignment()));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    BlockRecycler::release(p, n * sizeof(T), alignment());
  }

  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }

 private:
  static constexpr std::align_val_t alignment() {
    return std::align_val_t{alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__
                                ? alignof(T)
                                : __STDCPP_DEFAULT_NEW_ALIGNMENT__};
  }
};

}  // namespace runtime
