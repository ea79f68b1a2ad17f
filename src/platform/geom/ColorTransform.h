#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/ClassInfo.h"

namespace platform::geom {

// Per-channel colour change: channel' = channel × multiplier + offset.
class ColorTransform : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit ColorTransform(double redMultiplier = 1, double greenMultiplier = 1,
                          double blueMultiplier = 1, double alphaMultiplier = 1,
                          double redOffset = 0, double greenOffset = 0, double blueOffset = 0,
                          double alphaOffset = 0);

  // The RGB offsets as 0xRRGGBB; setting it also zeroes the RGB multipliers (a solid tint).
  uint32_t color() const;
  void setColor(uint32_t rgb);
  // Afterwards this transform applies `second` first, then itself.
  void concat(const runtime::Ref<ColorTransform>& second);
  // "(redMultiplier=1, greenMultiplier=1, ..., alphaOffset=0)"
  std::string toString() const override;

  double redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier;
  double redOffset, greenOffset, blueOffset, alphaOffset;
};

}  // namespace platform::geom
