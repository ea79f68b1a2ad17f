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

TEST(RectPacker, FillsAPageToThePixelWhenTheRectanglesTileIt) {
  // With their padding (2 px each, half of it kept from the page's edges) each set tiles the
  // 64 x 64 page exactly, and no smaller page.
  const std::vector<std::vector<RectPacker::Size>> tilings{
      {{62, 20}, {30, 40}, {30, 40}},                                // a strip over two halves
      {{18, 28}, {20, 28}, {20, 28}, {18, 32}, {20, 32}, {20, 32}},  // a 3 x 2 grid
      {{30, 62}, {30, 20}, {10, 40}, {18, 40}},                      // a column and the rest
  };
  for (size_t i = 0; i < tilings.size(); ++i) {
    const PackResult page = RectPacker(2).pack(tilings[i], 2048);
    EXPECT_EQ(page.width, 64) << "tiling " << i;
    EXPECT_EQ(page.height, 64) << "tiling " << i;
  }
}

TEST(RectPacker, ExactFitAndOverflow) {
  // One pixel of the padding on each side, the page's edges included.
  const PackResult page = RectPacker(2).pack({{62, 62}}, 64);
  EXPECT_EQ(page.width, 64);
  EXPECT_EQ(page.positions[0].x, 1);
  EXPECT_EQ(page.positions[0].y, 1);
  EXPECT_THROW(RectPacker(2).pack({{62, 62}, {1, 1}}, 64), std::runtime_error);
  EXPECT_THROW(RectPacker(2).pack({{63, 1}}, 64), std::runtime_error);
  EXPECT_THROW(RectPacker(2).pack({{0, 5}}, 64), std::runtime_error);
}

TEST(RectPacker, PagesStayUnderTheLargestPictureThePlatformMakes) {
  // Two halves of a 4096 x 4096 page: together 2^24 pixels, one too many for a picture.
  const std::vector<RectPacker::Size> halves{{4000, 2000}, {4000, 2000}};
  EXPECT_THROW(RectPacker(2).pack(halves, 4096), std::runtime_error);
  const std::vector<PackedPage> pages = RectPacker(2).packPages(halves, 4096);
  ASSERT_EQ(pages.size(), 2u);
  for (size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p].indices, std::vector<size_t>{p});
    EXPECT_LE(long(pages[p].page.width) * pages[p].page.height, 16777215L);
  }
}

TEST(RectPacker, PagesTakeTheRectanglesInTheirOrder) {
  const std::vector<RectPacker::Size> sizes{{40, 40}, {40, 40}, {20, 20}, {60, 60}, {10, 10}};
  const std::vector<PackedPage> pages = RectPacker(2).packPages(sizes, 64);
  // Two of 40 and their padding pass 64; the last one does not go back to a page with room.
  const std::vector<std::vector<size_t>> expected{{0}, {1, 2}, {3}, {4}};
  ASSERT_EQ(pages.size(), expected.size());
  for (size_t p = 0; p < pages.size(); ++p) EXPECT_EQ(pages[p].indices, expected[p]) << p;
  EXPECT_THROW(RectPacker(2).packPages({{10, 10}, {65, 1}}, 64), std::runtime_error);
  EXPECT_TRUE(RectPacker(2).packPages({}, 64).empty());
}

}  // namespace
}  // namespace assetgen
