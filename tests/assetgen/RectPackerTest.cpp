#include "core/RectPacker.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace assetgen {
namespace {

TEST(RectPacker, PacksOnTheSmallestPowerOfTwoPageWithPaddingBetweenRects) {
  const std::vector<RectPacker::Size> sizes{{100, 60}, {60, 100}, {30, 30}, {126, 20}, {1, 1}};
  const PackResult page = RectPacker(2).pack(sizes, 2048);
  EXPECT_EQ(page.width, 128);
  EXPECT_EQ(page.height, 256);
  for (size_t i = 0; i < sizes.size(); ++i) {
    const auto& a = page.positions[i];
    EXPECT_LE(a.x + sizes[i].width, page.width);
    EXPECT_LE(a.y + sizes[i].height, page.height);
    for (size_t j = i + 1; j < sizes.size(); ++j) {
      const auto& b = page.positions[j];
      const bool apart = a.x + sizes[i].width + 2 <= b.x || b.x + sizes[j].width + 2 <= a.x ||
                         a.y + sizes[i].height + 2 <= b.y || b.y + sizes[j].height + 2 <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j << " are closer than the padding";
    }
  }
}

TEST(RectPacker, ExactFitAndOverflow) {
  EXPECT_EQ(RectPacker(2).pack({{64, 64}}, 64).width, 64);  // padding may hang over the edge
  EXPECT_THROW(RectPacker(2).pack({{64, 64}, {1, 1}}, 64), std::runtime_error);
  EXPECT_THROW(RectPacker(2).pack({{0, 5}}, 64), std::runtime_error);
}

}  // namespace
}  // namespace assetgen
