#pragma once

namespace platform::gpu {

// The two stages of a program.
struct Context3DProgramType {
  static constexpr const char* FRAGMENT = "fragment";
  static constexpr const char* VERTEX = "vertex";
};

}  // namespace platform::gpu
