#pragma once

#include <string_view>

namespace engine::utils {

// Horizontal alignment names; only constants and a validity test.
class HAlign {
 public:
  HAlign() = delete;

  static constexpr const char* LEFT = "left";
  static constexpr const char* CENTER = "center";
  static constexpr const char* RIGHT = "right";

  // Exact, case-sensitive comparison.
  static bool isValid(std::string_view value);
};

}  // namespace engine::utils
