#include "core/RectPacker.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/MaxRects.h"

namespace assetgen {

namespace {

// Power-of-two pages from the smallest area up; squarer pages first at equal area.
std::vector<std::pair<int, int>> candidatePages(int maxSize) {
  std::vector<std::pair<int, int>> pages;
  for (int w = 1; w <= maxSize; w *= 2) {
    for (int h = 1; h <= maxSize && long(w) * h <= RectPacker::kMaxPagePixels; h *= 2) {
      pages.emplace_back(w, h);
    }
  }
  std::stable_sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) {
    const long areaA = long(a.first) * a.second, areaB = long(b.first) * b.second;
    if (areaA != areaB) return areaA < areaB;
    return std::abs(a.first - a.second) < std::abs(b.first - b.second);
  });
  return pages;
}

}  // namespace

bool RectPacker::tryPack(const std::vector<Size>& sizes, int width, int height,
                         std::vector<PackedRect>& positions) const {
  using Less = std::function<bool(const Size&, const Size&)>;
  // Large pieces first, in a few senses of large: each order fills some sets tighter.
  static const Less orders[] = {
      [](const Size& a, const Size& b) {
        return std::max(a.width, a.height) > std::max(b.width, b.height);
      },
      [](const Size& a, const Size& b) {
        return long(a.width) * a.height > long(b.width) * b.height;
      },
      [](const Size& a, const Size& b) { return a.height > b.height; },
      [](const Size& a, const Size& b) { return a.width > b.width; },
  };
  std::vector<size_t> order(sizes.size());
  for (const Less& less : orders) {
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return less(sizes[a], sizes[b]); });
    // Each rectangle takes its padding on the right and bottom, and all of them sit `edge` in from
    // the page's top and left: every rectangle then keeps half the padding from the page's edges,
    // where the sampler would otherwise clamp to its outermost pixels and leave its edge
    // unsmoothed.
    const int edge = padding_ / 2;
    MaxRects page(width + padding_ - 2 * edge, height + padding_ - 2 * edge);
    positions.assign(sizes.size(), PackedRect{});
    bool fits = true;
    for (size_t i = 0; i < order.size() && fits; ++i) {
      const Size& size = sizes[order[i]];
      const auto at = page.insert(size.width + padding_, size.height + padding_);
      if (at) positions[order[i]] = PackedRect{at->x + edge, at->y + edge};
      fits = at.has_value();
    }
    if (fits) return true;
  }
  return false;
}

std::optional<PackResult> RectPacker::tryPages(const std::vector<Size>& sizes, int maxSize) const {
  long area = 0;
  for (const Size& size : sizes) {
    if (size.width <= 0 || size.height <= 0) {
      throw std::runtime_error("cannot pack an empty rectangle");
    }
    area += long(size.width) * size.height;
  }
  PackResult result{};
  for (const auto& [width, height] : candidatePages(maxSize)) {
    if (long(width) * height < area) continue;
    if (tryPack(sizes, width, height, result.positions)) {
      result.width = width;
      result.height = height;
      return result;
    }
  }
  return std::nullopt;
}

PackResult RectPacker::pack(const std::vector<Size>& sizes, int maxSize) const {
  if (auto result = tryPages(sizes, maxSize)) return *result;
  long area = 0;
  for (const Size& size : sizes) area += long(size.width) * size.height;
  throw std::runtime_error("rectangles of " + std::to_string(area) + " px do not fit a page of " +
                           std::to_string(maxSize) + " px a side and under " +
                           std::to_string(kMaxPagePixels + 1) + " px");
}

std::vector<PackedPage> RectPacker::packPages(const std::vector<Size>& sizes, int maxSize) const {
  std::vector<PackedPage> pages;
  for (size_t first = 0; first < sizes.size();) {
    // The longest run that fits: all of them, or a binary search over the run's length.
    const auto run = [&](size_t end) {
      return std::vector<Size>(sizes.begin() + long(first), sizes.begin() + long(end));
    };
    size_t fits = first, tooMany = sizes.size();
    std::optional<PackResult> best = tryPages(run(sizes.size()), maxSize);
    if (best) fits = sizes.size();
    while (tooMany - fits > 1) {
      const size_t end = (fits + tooMany) / 2;
      if (auto packed = tryPages(run(end), maxSize)) {
        fits = end;
        best = std::move(packed);
      } else {
        tooMany = end;
      }
    }
    if (!best) pack(run(first + 1), maxSize);  // throws, naming the sizes
    PackedPage page{{}, std::move(*best)};
    for (size_t i = first; i < fits; ++i) page.indices.push_back(i);
    pages.push_back(std::move(page));
    first = fits;
  }
  return pages;
}

}  // namespace assetgen
