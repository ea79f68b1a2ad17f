#pragma once

#include "platform/filters/ShadeFilter.h"

namespace platform::filters {

// A shadow of the picture, `distance` pixels away in the direction `angle` (degrees).
class DropShadowFilter : public ShadeFilter {
  RUNTIME_CLASS
 public:
  explicit DropShadowFilter(double distance = 4, double angle = 45, uint32_t color = 0,
                            double alpha = 1, double blurX = 4, double blurY = 4,
                            double strength = 1, int quality = 1, bool inner = false,
                            bool knockout = false, bool hideObject = false);

  runtime::Ref<BitmapFilter> clone() const override;

  double distance, angle;
  bool hideObject;

 protected:
  void offset(int& dx, int& dy) const override;
  bool hidesObject() const override { return hideObject; }
};

}  // namespace platform::filters
