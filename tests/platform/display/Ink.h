#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "runtime/core/Object.h"

namespace displaytest {

// The box of pixels whose alpha reaches `threshold`; empty (x1 < x0) when there are none.
struct Ink {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0; }
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

inline Ink inkOf(const platform::display::BitmapData& b, uint32_t threshold = 1) {
  Ink ink;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if ((b.getPixel32(x, y) >> 24) < threshold) continue;
      ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
      ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
    }
  }
  return ink;
}

// Draws `object` (without its own transform) into a transparent bitmap.
inline runtime::Ref<platform::display::BitmapData> snapshot(
    platform::display::DisplayObject& object, int width, int height) {
  auto b = runtime::make<platform::display::BitmapData>(width, height, true, 0);
  b->draw(runtime::Ref<runtime::Object>(&object));
  return b;
}

}  // namespace displaytest
