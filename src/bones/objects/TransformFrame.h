#pragma once

#include <cstdint>
#include <limits>

#include "bones/objects/BoneTransform.h"
#include "bones/objects/Frame.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"

namespace bones::objects {

// One key frame of a bone.
class TransformFrame : public Frame {
 public:
  TransformFrame();
  void dispose() override;

  // NaN: no tween; 0: linear; anything else: the strength of the runtime's easing curve.
  double tweenEasing = 0;
  // 0: the shorter way; positive or negative: that direction, |n| > 1 adding n − 1 full turns.
  int32_t tweenRotate = 0;
  int32_t displayIndex = 0;  // negative hides the slot
  bool visible = true;
  double zOrder = std::numeric_limits<double>::quiet_NaN();  // NaN: not given
  runtime::Ref<BoneTransform> global;                        // as read, armature space
  runtime::Ref<BoneTransform> transform;  // relative to bind pose and timeline origin
  runtime::Ref<platform::geom::Point> pivot;
  runtime::Ref<platform::geom::ColorTransform> color;  // null: colour unchanged
};

}  // namespace bones::objects
