#pragma once

#include <cstddef>
#include <new>

namespace runtime {

// Keeps freed small blocks, per size, for the next allocation of that size: the objects a frame
// makes and drops (tweens and their records, callbacks, settings objects) then cost no trip to
// the general allocator once the game has run a while. Each thread keeps its own blocks, and at
// most kKeptBytes per size, so a burst of frees (a scene torn down) does not pin its memory.
// Larger blocks, and every block in a sanitizer build (which must see each use after free), go
// straight to the general allocator.
class BlockRecycler {
 public:
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kLargest = 1024;
  static constexpr std::size_t kKeptBytes = 32 * 1024;
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kEnabled = false;
#else
  static constexpr bool kEnabled = true;
#endif

  static void* allocate(std::size_t size, std::align_val_t align = kPlain);
  static void release(void* block, std::size_t size, std::align_val_t align = kPlain) noexcept;

 private:
  static constexpr std::align_val_t kPlain{__STDCPP_DEFAULT_NEW_ALIGNMENT__};
};

// A base whose objects take their memory from the recycler (see above).
struct Recycled {
  static void* operator new(std::size_t size) { return BlockRecycler::allocate(size); }
  static void* operator new(std::size_t size, std::align_val_t align) {
    return BlockRecycler::allocate(size, align);
  }
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void* p, std::size_t size) noexcept {
    BlockRecycler::release(p, size);
  }
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    BlockRecycler::release(p, size, align);
  }
};

}  // namespace runtime
