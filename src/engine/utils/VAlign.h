#pragma once

#include <string_view>

namespace engine::utils {

// Vertical alignment names; only constants and a validity test.
class VAlign {
 public:
  VAlign() = delete;

  static constexpr const char* TOP = "top";
  static constexpr const char* CENTER = "center";
  static constexpr const char* BOTTOM = "bottom";

  // Exact, case-sensitive comparison.
  static bool isValid(std::string_view value);
};

}  // namespace engine::utils
