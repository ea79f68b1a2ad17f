#include "platform/filters/BoxBlur.h"

#include <algorithm>
#include <cmath>

namespace platform::filters {

namespace {

// Half the box, so that the box spans about `amount` pixels; the runtime caps blurs at 255.
int radiusOf(double amount) {
  if (!(amount > 1)) return 0;
  return static_cast<int>(std::lround(std::min(amount, 255.0) / 2));
}

}  // namespace

BoxBlur::BoxBlur(double blurX, double blurY, int quality)
    : radiusX_(radiusOf(blurX)), radiusY_(radiusOf(blurY)), passes_(std::clamp(quality, 0, 15)) {}

void BoxBlur::apply(uint8_t* plane, int width, int height, int step, int stride) const {
  std::vector<uint8_t> tmp;
  for (int pass = 0; pass < passes_; ++pass) {
    if (radiusX_ > 0) {
      for (int y = 0; y < height; ++y) blurLine(plane + y * stride, width, step, radiusX_, tmp);
    }
    if (radiusY_ > 0) {
      for (int x = 0; x < width; ++x) blurLine(plane + x * step, height, stride, radiusY_, tmp);
    }
  }
}

// A running sum over the window [i - radius, i + radius]; samples past the ends count as 0.
void BoxBlur::blurLine(uint8_t* line, int count, int step, int radius, std::vector<uint8_t>& tmp) {
  tmp.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) tmp[static_cast<size_t>(i)] = line[i * step];
  const int window = 2 * radius + 1;
  int sum = 0;
  for (int i = 0; i < std::min(radius, count); ++i) sum += tmp[static_cast<size_t>(i)];
  for (int i = 0; i < count; ++i) {
    const int in = i + radius, out = i - radius - 1;
    if (in < count) sum += tmp[static_cast<size_t>(in)];
    if (out >= 0) sum -= tmp[static_cast<size_t>(out)];
    line[i * step] = static_cast<uint8_t>((sum + window / 2) / window);
  }
}

}  // namespace platform::filters
