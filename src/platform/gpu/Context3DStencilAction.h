/*
 * Pairs each stencil operation's one-byte enum value with its string name, through one table that
 * holds the names in enumerator order.
 */
#pragma once

#include <cstdint>

#include "runtime/core/EnumNames.h"

namespace platform::gpu {

enum class StencilAction : uint8_t {
  DECREMENT_SATURATE,
  DECREMENT_WRAP,
  INCREMENT_SATURATE,
  INCREMENT_WRAP,
  INVERT,
  KEEP,
  SET,
  ZERO,
};

// Stencil operation names of Context3D::setStencilActions.
struct Context3DStencilAction {
  static constexpr const char* DECREMENT_SATURATE = "decrementSaturate";
  static constexpr const char* DECREMENT_WRAP = "decrementWrap";
  static constexpr const char* INCREMENT_SATURATE = "incrementSaturate";
  static constexpr const char* INCREMENT_WRAP = "incrementWrap";
  static constexpr const char* INVERT = "invert";
  static constexpr const char* KEEP = "keep";
  static constexpr const char* SET = "set";
  static constexpr const char* ZERO = "zero";

  // The order must follow StencilAction, since position links a name to its value: INVERT is 4,
  // and "invert" sits at index 4.
  static constexpr runtime::EnumNames<StencilAction, 8> names{{DECREMENT_SATURATE, DECREMENT_WRAP,
                                                               INCREMENT_SATURATE, INCREMENT_WRAP,
                                                               INVERT, KEEP, SET, ZERO}};
};

}  // namespace platform::gpu
