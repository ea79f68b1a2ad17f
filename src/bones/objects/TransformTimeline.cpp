/*
 * Provides the bone timeline, including one shared empty instance for unanimated bones.
 */
#include "bones/objects/TransformTimeline.h"

#include <cmath>

namespace bones::objects {

TransformTimeline::TransformTimeline()
    : originTransform(runtime::make<BoneTransform>()),
      originPivot(runtime::make<platform::geom::Point>()) {}

const runtime::Ref<TransformTimeline>& TransformTimeline::HIDE_TIMELINE() {
  static const runtime::Ref<TransformTimeline> hide = runtime::make<TransformTimeline>();
  return hide;
}

void TransformTimeline::setOffset(double value) {
  if (value == 0 || std::isnan(value)) {
    offset_ = 0;
    return;
  }
  double r = std::fmod(value, 1.0);
  if (r < 0) r += 1;
  // A remainder a hair below 0 rounds up to 1 when lifted.
  offset_ = r < 1 ? r : 0;
}

void TransformTimeline::dispose() {
  // Many clips can hold the shared instance, so disposing one clip must not clear its origins.
  if (this == HIDE_TIMELINE().get()) return;
  Timeline::dispose();
  originTransform = nullptr;
  originPivot = nullptr;
}

}  // namespace bones::objects
