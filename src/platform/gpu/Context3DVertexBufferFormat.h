#pragma once

namespace platform::gpu {

// Layouts of one vertex attribute.
struct Context3DVertexBufferFormat {
  static constexpr const char* BYTES_4 = "bytes4";
  static constexpr const char* FLOAT_1 = "float1";
  static constexpr const char* FLOAT_2 = "float2";
  static constexpr const char* FLOAT_3 = "float3";
  static constexpr const char* FLOAT_4 = "float4";
};

}  // namespace platform::gpu
