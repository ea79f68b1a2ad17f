#pragma once

#include "platform/filters/ShadeFilter.h"

namespace platform::filters {

// A coloured halo around the picture (or inside its edge).
class GlowFilter : public ShadeFilter {
  RUNTIME_CLASS
 public:
  explicit GlowFilter(uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6,
                      double blurY = 6, double strength = 2, int quality = 1, bool inner = false,
                      bool knockout = false);

  runtime::Ref<BitmapFilter> clone() const override;
};

}  // namespace platform::filters
