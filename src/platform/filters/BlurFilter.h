#pragma once

#include "platform/filters/BitmapFilter.h"

namespace platform::filters {

// Softens the whole picture: every channel is box-blurred `quality` times.
class BlurFilter : public BitmapFilter {
  RUNTIME_CLASS
 public:
  explicit BlurFilter(double blurX = 4, double blurY = 4, int quality = 1);

  runtime::Ref<BitmapFilter> clone() const override;
  Margins margins() const override;
  void apply(cairo_surface_t* image) const override;

  double blurX, blurY;
  int quality;
};

}  // namespace platform::filters
