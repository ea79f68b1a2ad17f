#pragma once

#include <numbers>

#include "bones/objects/BoneTransform.h"
#include "platform/geom/Matrix.h"

namespace bones::utils {

// The 2D transform operations of the skeleton data steps and the runtime.
class TransformUtil {
 public:
  static constexpr double HALF_PI = std::numbers::pi / 2;
  static constexpr double DOUBLE_PI = std::numbers::pi * 2;

  // Wraps an angle into [−π, π].
  static double formatRadian(double radian);
  static void transformToMatrix(const objects::BoneTransform& transform,
                                platform::geom::Matrix& matrix);
  // Rewrites an armature-space transform relative to `parent`; scales are left as they are.
  static void transformPointWithParent(objects::BoneTransform& transform,
                                       const objects::BoneTransform& parent);
};

}  // namespace bones::utils
