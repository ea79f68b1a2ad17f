#pragma once

namespace engine::text {

// The values of TextField::autoSize: which dimensions follow the text.
class TextFieldAutoSize {
 public:
  // AbstractClassError "Cannot instantiate abstract class": the class only names the values.
  TextFieldAutoSize();

  static constexpr const char* NONE = "none";
  static constexpr const char* HORIZONTAL = "horizontal";
  static constexpr const char* VERTICAL = "vertical";
  static constexpr const char* BOTH_DIRECTIONS = "bothDirections";
};

}  // namespace engine::text
