#pragma once

namespace platform::gpu {

// Stencil operations.
struct Context3DStencilAction {
  static constexpr const char* DECREMENT_SATURATE = "decrementSaturate";
  static constexpr const char* DECREMENT_WRAP = "decrementWrap";
  static constexpr const char* INCREMENT_SATURATE = "incrementSaturate";
  static constexpr const char* INCREMENT_WRAP = "incrementWrap";
  static constexpr const char* INVERT = "invert";
  static constexpr const char* KEEP = "keep";
  static constexpr const char* SET = "set";
  static constexpr const char* ZERO = "zero";
};

}  // namespace platform::gpu
