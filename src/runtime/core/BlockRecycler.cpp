#include "runtime/core/BlockRecycler.h"

#include <array>
#include <utility>

namespace runtime {

namespace {

// Class sizes sit 8 bytes under a multiple of the grain (8, 24, 40, ...): the sizes the general
// allocator serves with no waste next to its 8-byte header, so a recycled object takes no more
// room than it would have from the general allocator.
constexpr std::size_t kUnder = 8;
constexpr std::align_val_t kPlain{__STDCPP_DEFAULT_NEW_ALIGNMENT__};
// Over-aligned classes ask for a cache line.
constexpr std::align_val_t kLined{64};

void* fresh(std::size_t size, std::align_val_t align) {
  return align > kPlain ? ::operator new(size, align) : ::operator new(size);
}

void drop(void* block, std::size_t size, std::align_val_t align) noexcept {
  if (align > kPlain)
    ::operator delete(block, size, align);
  else
    ::operator delete(block, size);
}

// Whether blocks of this size and alignment are kept; kept blocks are always made at the full
// size of their class, whichever thread or state frees them.
bool kept(std::size_t size, std::align_val_t align) {
  return BlockRecycler::kEnabled && size > 0 && size <= BlockRecycler::kLargest &&
         (align == kPlain || align == kLined);
}

constexpr std::size_t sizeClass(std::size_t size) {
  return (size + kUnder - 1) / BlockRecycler::kGrain;
}

constexpr std::size_t classSize(std::size_t sizeClass) {
  return sizeClass * BlockRecycler::kGrain + kUnder;
}

constexpr std::size_t kClasses = sizeClass(BlockRecycler::kLargest) + 1;

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  std::array<FreeBlock*, kClasses> heads{};
  std::array<std::size_t, kClasses> counts{};
};

enum class State { unborn, alive, gone };

// A thread's kept blocks, handed back to the general allocator when the thread ends; blocks
// freed after that (by other thread-local destructors) go straight back too.
class ThreadBlocks {
 public:
  ThreadBlocks() { state() = State::alive; }
  ~ThreadBlocks() {
    state() = State::gone;
    for (std::size_t c = 0; c < kClasses; ++c) {
      freeAll(plain_.heads[c], classSize(c), kPlain);
      freeAll(lined_.heads[c], classSize(c), kLined);
    }
  }
  ThreadBlocks(const ThreadBlocks&) = delete;
  ThreadBlocks& operator=(const ThreadBlocks&) = delete;

  static State& state() {
    static thread_local State value = State::unborn;
    return value;
  }
  static ThreadBlocks& get() {
    static thread_local ThreadBlocks blocks;
    return blocks;
  }
  Lists& lists(std::align_val_t align) { return align == kLined ? lined_ : plain_; }

 private:
  static void freeAll(FreeBlock* head, std::size_t size, std::align_val_t align) {
    while (head) drop(std::exchange(head, head->next), size, align);
  }
  Lists plain_, lined_;
};

}  // namespace

void* BlockRecycler::allocate(std::size_t size, std::align_val_t align) {
  if (!kept(size, align)) return fresh(size, align);
  const std::size_t c = sizeClass(size);
  if (ThreadBlocks::state() != State::gone) {
    Lists& lists = ThreadBlocks::get().lists(align);
    if (FreeBlock* block = lists.heads[c]) {
      lists.heads[c] = block->next;
      --lists.counts[c];
      return block;
    }
  }
  return fresh(classSize(c), align);
}

void BlockRecycler::release(void* block, std::size_t size, std::align_val_t align) noexcept {
  if (!block) return;
  if (!kept(size, align)) return drop(block, size, align);
  const std::size_t c = sizeClass(size);
  if (ThreadBlocks::state() == State::alive) {
    Lists& lists = ThreadBlocks::get().lists(align);
    if (lists.counts[c] * classSize(c) < kKeptBytes) {
      lists.heads[c] = new (block) FreeBlock{lists.heads[c]};
      ++lists.counts[c];
      return;
    }
  }
  drop(block, classSize(c), align);
}

}  // namespace runtime
