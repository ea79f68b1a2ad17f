#pragma once

#include <cstdint>

#include "runtime/core/ClassInfo.h"

namespace engine::extensions {

// A colour of four floating-point channels, nominally 0 to 1. Channels outside that range are
// kept as they are and clamped only when converted to packed integers.
class ColorArgb : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit ColorArgb(double red = 0, double green = 0, double blue = 0, double alpha = 0)
      : red(red), green(green), blue(blue), alpha(alpha) {}

  // 0xRRGGBB; a channel that is not a number gives 0.
  uint32_t toRgb() const;
  // 0xAARRGGBB.
  uint32_t toArgb() const;
  // Alpha stays.
  void fromRgb(uint32_t color);
  void fromArgb(uint32_t color);
  void copyFrom(const ColorArgb& argb);

  // A new colour whose alpha is 0.
  static runtime::Ref<ColorArgb> createFromRgb(uint32_t color);
  static runtime::Ref<ColorArgb> createFromArgb(uint32_t color);

  double red;
  double green;
  double blue;
  double alpha;
};

}  // namespace engine::extensions
