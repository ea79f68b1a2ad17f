/*
 * Gives vertex attribute formats a one-byte enum and matching strings, tied together by position
 * in one table.
 */
#pragma once

#include <cstdint>

#include "runtime/core/EnumNames.h"

namespace platform::gpu {

enum class VertexBufferFormat : uint8_t {
  BYTES_4,
  FLOAT_1,
  FLOAT_2,
  FLOAT_3,
  FLOAT_4,
};

// Attribute format names of Context3D::setVertexBufferAt.
struct Context3DVertexBufferFormat {
  static constexpr const char* BYTES_4 = "bytes4";
  static constexpr const char* FLOAT_1 = "float1";
  static constexpr const char* FLOAT_2 = "float2";
  static constexpr const char* FLOAT_3 = "float3";
  static constexpr const char* FLOAT_4 = "float4";

  // Same order as VertexBufferFormat: FLOAT_3 is 3, and "float3" sits at index 3 because "bytes4"
  // takes index 0.
  static constexpr runtime::EnumNames<VertexBufferFormat, 5> names{
      {BYTES_4, FLOAT_1, FLOAT_2, FLOAT_3, FLOAT_4}};
};

}  // namespace platform::gpu
