#pragma once

namespace engine::filters {

// How a filter's output is combined with the filtered object; constants only.
class FragmentFilterMode {
 public:
  FragmentFilterMode() = delete;

  static constexpr const char* BELOW = "below";
  static constexpr const char* REPLACE = "replace";
  static constexpr const char* ABOVE = "above";
};

}  // namespace engine::filters
