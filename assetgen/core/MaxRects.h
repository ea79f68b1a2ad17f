#pragma once

#include <optional>
#include <vector>

namespace assetgen {

// The free space of one page as the maximal free rectangles (they overlap): a rectangle goes
// where it leaves the shortest side over (then the longest side, then topmost, leftmost), and
// every free rectangle it covers is split into the parts beside it. Deterministic: integer sizes
// and a fixed order of ties.
class MaxRects {
 public:
  struct Rect {
    int x;
    int y;
    int width;
    int height;
  };

  MaxRects(int width, int height);

  // Where a width x height rectangle goes, taking the space; nothing when it does not fit.
  std::optional<Rect> insert(int width, int height);

 private:
  void split(const Rect& used);
  void prune();

  std::vector<Rect> free_;
};

}  // namespace assetgen
