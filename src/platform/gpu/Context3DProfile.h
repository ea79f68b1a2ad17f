/*
 * Spells the profile texts as bare constants, without an enum or a name table; Context3D likewise
 * takes and keeps its profile as a string.
 */
#pragma once

namespace platform::gpu {

// Feature profiles of a context request.
struct Context3DProfile {
  static constexpr const char* BASELINE = "baseline";
  static constexpr const char* BASELINE_CONSTRAINED = "baselineConstrained";
  static constexpr const char* BASELINE_EXTENDED = "baselineExtended";
  static constexpr const char* STANDARD = "standard";
  static constexpr const char* STANDARD_CONSTRAINED = "standardConstrained";
  static constexpr const char* STANDARD_EXTENDED = "standardExtended";
};

}  // namespace platform::gpu
