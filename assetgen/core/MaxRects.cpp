/*
 * Places rectangles one at a time on a page by tracking its free space as overlapping rectangles.
 * insert scores every free rectangle that is large enough and takes the best one's top-left
 * corner. It then has split cut the placed area out of the free list and prune discard leftovers
 * lying inside others. Each call changes the list the next one searches, so the order of
 * insertions affects the layout.
 */
#include "core/MaxRects.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace assetgen {

namespace {

bool contains(const MaxRects::Rect& outer, const MaxRects::Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Strict comparisons: rectangles that only share an edge do not overlap, so such free space is
// left whole.
bool overlaps(const MaxRects::Rect& a, const MaxRects::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

MaxRects::MaxRects(int width, int height) : free_{{0, 0, width, height}} {}

std::optional<MaxRects::Rect> MaxRects::insert(int width, int height) {
  std::optional<Rect> best;
  std::tuple<int, int, int, int> bestScore{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
  for (const Rect& space : free_) {
    if (space.width < width || space.height < height) continue;
    const int overX = space.width - width, overY = space.height - height;
    // Tuples compare left to right and the lowest wins. Placing 4x5 in a 10x6 space leaves 6 and 1
    // over, so its score starts (1, 6).
    const std::tuple score{std::min(overX, overY), std::max(overX, overY), space.y, space.x};
    if (score < bestScore) {
      bestScore = score;
      best = Rect{space.x, space.y, width, height};
    }
  }
  if (best) {
    split(*best);
    prune();
  }
  return best;
}

void MaxRects::split(const Rect& used) {
  std::vector<Rect> next;
  for (const Rect& space : free_) {
    if (!overlaps(space, used)) {
      next.push_back(space);
      continue;
    }
    const int spaceRight = space.x + space.width, spaceBottom = space.y + space.height;
    const int usedRight = used.x + used.width, usedBottom = used.y + used.height;
    // Each leftover keeps the full height or width of the space, so neighbours overlap. Using 4x5
    // at the corner of a 10x6 space leaves 6x6 at (4, 0) and 10x1 at (0, 5), sharing a 6x1 strip.
    if (used.x > space.x) next.push_back({space.x, space.y, used.x - space.x, space.height});
    if (usedRight < spaceRight) {
      next.push_back({usedRight, space.y, spaceRight - usedRight, space.height});
    }
    if (used.y > space.y) next.push_back({space.x, space.y, space.width, used.y - space.y});
    if (usedBottom < spaceBottom) {
      next.push_back({space.x, usedBottom, space.width, spaceBottom - usedBottom});
    }
  }
  free_ = std::move(next);
}

// Drops every free rectangle that another holds (the first of two equal ones stays).
void MaxRects::prune() {
  std::vector<Rect> kept;
  for (size_t i = 0; i < free_.size(); ++i) {
    bool held = false;
    for (size_t j = 0; j < free_.size() && !held; ++j) {
      if (i == j || !contains(free_[j], free_[i])) continue;
      // Equal rectangles contain each other, so the index decides; otherwise both would be dropped
      // and their space lost.
      held = !contains(free_[i], free_[j]) || j < i;
    }
    if (!held) kept.push_back(free_[i]);
  }
  free_ = std::move(kept);
}

}  // namespace assetgen
