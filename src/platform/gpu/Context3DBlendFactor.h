/*
 * Gives each blend factor two forms, a one-byte enumerator and a text, and ties them together in
 * one table. Context3D::setBlendFactors has an overload for either form.
 */
#pragma once

#include <cstdint>

#include "runtime/core/EnumNames.h"

namespace platform::gpu {

enum class BlendFactor : uint8_t {
  DESTINATION_ALPHA,
  DESTINATION_COLOR,
  ONE,
  ONE_MINUS_DESTINATION_ALPHA,
  ONE_MINUS_DESTINATION_COLOR,
  ONE_MINUS_SOURCE_ALPHA,
  ONE_MINUS_SOURCE_COLOR,
  SOURCE_ALPHA,
  SOURCE_COLOR,
  ZERO,
};

// Blend factor names of Context3D::setBlendFactors.
struct Context3DBlendFactor {
  static constexpr const char* DESTINATION_ALPHA = "destinationAlpha";
  static constexpr const char* DESTINATION_COLOR = "destinationColor";
  static constexpr const char* ONE = "one";
  static constexpr const char* ONE_MINUS_DESTINATION_ALPHA = "oneMinusDestinationAlpha";
  static constexpr const char* ONE_MINUS_DESTINATION_COLOR = "oneMinusDestinationColor";
  static constexpr const char* ONE_MINUS_SOURCE_ALPHA = "oneMinusSourceAlpha";
  static constexpr const char* ONE_MINUS_SOURCE_COLOR = "oneMinusSourceColor";
  static constexpr const char* SOURCE_ALPHA = "sourceAlpha";
  static constexpr const char* SOURCE_COLOR = "sourceColor";
  static constexpr const char* ZERO = "zero";

  // The initializer names no enumerators, so position alone links a text to its value:
  // SOURCE_ALPHA is 7 and "sourceAlpha" stands at index 7. A new factor needs its text at the
  // matching place here and a larger count than 10; a swapped pair would still compile.
  static constexpr runtime::EnumNames<BlendFactor, 10> names{
      {DESTINATION_ALPHA, DESTINATION_COLOR, ONE, ONE_MINUS_DESTINATION_ALPHA,
       ONE_MINUS_DESTINATION_COLOR, ONE_MINUS_SOURCE_ALPHA, ONE_MINUS_SOURCE_COLOR, SOURCE_ALPHA,
       SOURCE_COLOR, ZERO}};
};

}  // namespace platform::gpu
