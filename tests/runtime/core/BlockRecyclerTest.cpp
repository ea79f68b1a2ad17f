#include "runtime/core/BlockRecycler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace runtime {
namespace {

TEST(BlockRecyclerTest, AFreedBlockServesTheNextRequestOfItsSizeClass) {
  if (!BlockRecycler::kEnabled) GTEST_SKIP() << "the sanitizer build keeps no blocks";
  struct Case {
    std::size_t size;
    std::align_val_t align;
  };
  for (const Case c : {Case{24, std::align_val_t{16}}, Case{640, std::align_val_t{64}}}) {
    void* first = BlockRecycler::allocate(c.size, c.align);
    BlockRecycler::release(first, c.size, c.align);
    // Any size of the same class of the same alignment takes it.
    void* again = BlockRecycler::allocate(c.size - 1, c.align);
    EXPECT_EQ(again, first) << c.size;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again) % static_cast<std::size_t>(c.align), 0u);
    BlockRecycler::release(again, c.size - 1, c.align);
  }
}

TEST(BlockRecyclerTest, KeepsABoundedAmountPerSize) {
  if (!BlockRecycler::kEnabled) GTEST_SKIP() << "the sanitizer build keeps no blocks";
  constexpr std::size_t kSize = 512;
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < 2 * BlockRecycler::kKeptBytes / kSize; ++i) {
    blocks.push_back(BlockRecycler::allocate(kSize));
  }
  for (void* b : blocks) BlockRecycler::release(b, kSize);
  // The blocks kept come back first (last freed, first out); past the limit they were let go, so
  // the first to come back is the last kept, not the last freed.
  std::vector<void*> again;
  for (std::size_t i = 0; i < BlockRecycler::kKeptBytes / kSize; ++i) {
    again.push_back(BlockRecycler::allocate(kSize));
  }
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i], blocks[again.size() - 1 - i]);
  for (void* b : again) BlockRecycler::release(b, kSize);
}

}  // namespace
}  // namespace runtime
