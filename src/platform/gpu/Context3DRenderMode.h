#pragma once

namespace platform::gpu {

// Render modes of a context request.
struct Context3DRenderMode {
  static constexpr const char* AUTO = "auto";
  static constexpr const char* SOFTWARE = "software";
};

}  // namespace platform::gpu
