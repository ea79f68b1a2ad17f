#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace assetgen {

struct PackedRect {
  int x;
  int y;
};

struct PackResult {
  int width;
  int height;
  std::vector<PackedRect> positions;  // in the order of the input sizes
};

// One of several pages: which input rectangles it holds (ascending) and where.
struct PackedPage {
  std::vector<size_t> indices;
  PackResult page;  // positions in the order of `indices`
};

// Packs rectangles (no rotation) into the smallest power-of-two page, at most maxSize on each side
// and under kMaxPagePixels in all, keeping `padding` transparent pixels between neighbours and half
// of them from the page's edges, so bilinear sampling never bleeds and smooths every edge alike.
// Pages stay powers of two: the game's engine stores a page of any other size in the next power of
// two up all the same, and then cannot upload it off the main thread.
class RectPacker {
 public:
  // The platform makes no picture of 2^24 pixels or more.
  static constexpr long kMaxPagePixels = 16777215;

  struct Size {
    int width;
    int height;
  };

  explicit RectPacker(int padding) : padding_(padding) {}

  // Throws std::runtime_error when the rectangles do not fit one page.
  PackResult pack(const std::vector<Size>& sizes, int maxSize) const;
  // As many pages as needed: each takes the longest run of the remaining rectangles, in their
  // order, that fits one page. Throws std::runtime_error when a rectangle fits no page.
  std::vector<PackedPage> packPages(const std::vector<Size>& sizes, int maxSize) const;

 private:
  // The smallest page that holds all the rectangles, if any.
  std::optional<PackResult> tryPages(const std::vector<Size>& sizes, int maxSize) const;
  bool tryPack(const std::vector<Size>& sizes, int width, int height,
               std::vector<PackedRect>& positions) const;

  int padding_;
};

}  // namespace assetgen
