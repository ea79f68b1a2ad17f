/*
 * Pairs the comparison enumerators with their texts through one table, serving both the depth and
 * the stencil setters of Context3D, which accept either form.
 */
#pragma once

#include <cstdint>

#include "runtime/core/EnumNames.h"

namespace platform::gpu {

enum class CompareMode : uint8_t {
  ALWAYS,
  EQUAL,
  GREATER,
  GREATER_EQUAL,
  LESS,
  LESS_EQUAL,
  NEVER,
  NOT_EQUAL,
};

// Depth and stencil test names of Context3D::setDepthTest and setStencilActions.
struct Context3DCompareMode {
  static constexpr const char* ALWAYS = "always";
  static constexpr const char* EQUAL = "equal";
  static constexpr const char* GREATER = "greater";
  static constexpr const char* GREATER_EQUAL = "greaterEqual";
  static constexpr const char* LESS = "less";
  static constexpr const char* LESS_EQUAL = "lessEqual";
  static constexpr const char* NEVER = "never";
  static constexpr const char* NOT_EQUAL = "notEqual";

  // Same order as CompareMode, since only position ties them: GREATER_EQUAL is 3, and
  // "greaterEqual" is at index 3.
  static constexpr runtime::EnumNames<CompareMode, 8> names{
      {ALWAYS, EQUAL, GREATER, GREATER_EQUAL, LESS, LESS_EQUAL, NEVER, NOT_EQUAL}};
};

}  // namespace platform::gpu
