/*
 * Defines the sampling filters twice, as a compact enum and as strings, with one table to
 * translate and validate them.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/core/EnumNames.h"

namespace engine::textures {

enum class Smoothing : uint8_t {
  NONE,
  BILINEAR,
  TRILINEAR,
};

// Sampling filter names.
class TextureSmoothing {
 public:
  TextureSmoothing() = delete;

  static constexpr const char* NONE = "none";
  static constexpr const char* BILINEAR = "bilinear";
  static constexpr const char* TRILINEAR = "trilinear";

  // Listed in the order of the enumerators; a new filter needs an entry in both and a larger
  // count.
  static constexpr runtime::EnumNames<Smoothing, 3> names{{NONE, BILINEAR, TRILINEAR}};

  static bool isValid(std::string_view smoothing) { return names.find(smoothing).has_value(); }
};

}  // namespace engine::textures
