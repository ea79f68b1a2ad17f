#pragma once

#include <string_view>

#include "platform/display/BitmapData.h"

namespace clinic::patient {

// The pixel masks compiled into the game, against which the spray's tip is tested.
class HitBitmap {
 public:
  HitBitmap() = delete;

  // The picture of the embedded resource `key`, its pixels decoded in the background; an Error
  // names a key that is missing or has no readable picture header.
  static runtime::Ref<platform::display::BitmapData> load(std::string_view key);
  // Whether `point` (in the mask's pixels) lies on the mask; every pixel counts (threshold 0).
  static bool hit(const platform::display::BitmapData& mask, double x, double y);
};

}  // namespace clinic::patient
