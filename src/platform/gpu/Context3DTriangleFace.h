/*
 * Gives triangle faces a one-byte enum and matching strings, tied together by position in one
 * table.
 */
#pragma once

#include <cstdint>

#include "runtime/core/EnumNames.h"

namespace platform::gpu {

enum class TriangleFace : uint8_t {
  BACK,
  FRONT,
  FRONT_AND_BACK,
  NONE,
};

// Face names of Context3D::setCulling and setStencilActions.
struct Context3DTriangleFace {
  static constexpr const char* BACK = "back";
  static constexpr const char* FRONT = "front";
  static constexpr const char* FRONT_AND_BACK = "frontAndBack";
  static constexpr const char* NONE = "none";

  // Same order as TriangleFace: FRONT_AND_BACK is 2, and "frontAndBack" sits at index 2.
  static constexpr runtime::EnumNames<TriangleFace, 4> names{{BACK, FRONT, FRONT_AND_BACK, NONE}};
};

}  // namespace platform::gpu
