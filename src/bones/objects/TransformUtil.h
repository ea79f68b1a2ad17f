#pragma once

#include <numbers>

#include "bones/objects/BoneTransform.h"
#include "platform/geom/Matrix.h"

namespace bones::objects {

// The 2D transform operations of the skeleton data steps and the runtime.
class TransformUtil {
 public:
  static constexpr double HALF_PI = std::numbers::pi / 2;
  static constexpr double DOUBLE_PI = std::numbers::pi * 2;

  // The easing curve of tweened key frames (see TimelineState::getEaseValue); kept here so that
  // the data preparation below the runtime can use it.
  static double getEaseValue(double value, double easing);
  // Wraps an angle into [−π, π].
  static double formatRadian(double radian);
  static void transformToMatrix(const BoneTransform& transform, platform::geom::Matrix& matrix);
  // Rewrites an armature-space transform relative to `parent`; scales are left as they are.
  static void transformPointWithParent(BoneTransform& transform, const BoneTransform& parent);
};

}  // namespace bones::objects
