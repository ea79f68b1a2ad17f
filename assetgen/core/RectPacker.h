#pragma once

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

// Packs rectangles (no rotation) into the smallest power-of-two page, at most maxSize on each side,
// keeping `padding` transparent pixels between neighbours so bilinear sampling never bleeds.
class RectPacker {
 public:
  struct Size {
    int width;
    int height;
  };

  explicit RectPacker(int padding) : padding_(padding) {}

  // Throws std::runtime_error when the rectangles do not fit a maxSize x maxSize page.
  PackResult pack(const std::vector<Size>& sizes, int maxSize) const;

 private:
  bool tryPack(const std::vector<Size>& sizes, int width, int height,
               std::vector<PackedRect>& positions) const;

  int padding_;
};

}  // namespace assetgen
