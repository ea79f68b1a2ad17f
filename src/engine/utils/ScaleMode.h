#pragma once

#include <string_view>

namespace engine::utils {

// Names of the ways to scale a rectangle into another; only constants and a validity test.
class ScaleMode {
 public:
  ScaleMode() = delete;

  static constexpr const char* NONE = "none";
  static constexpr const char* NO_BORDER = "noBorder";
  static constexpr const char* SHOW_ALL = "showAll";

  // Exact, case-sensitive comparison.
  static bool isValid(std::string_view value);
};

}  // namespace engine::utils
