#pragma once

namespace platform::gpu {

// Triangle faces for culling and stencil.
struct Context3DTriangleFace {
  static constexpr const char* BACK = "back";
  static constexpr const char* FRONT = "front";
  static constexpr const char* FRONT_AND_BACK = "frontAndBack";
  static constexpr const char* NONE = "none";
};

}  // namespace platform::gpu
