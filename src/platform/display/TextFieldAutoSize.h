#pragma once

namespace platform::display {

// Values of TextField::autoSize: which edge stays put while the field fits its text.
struct TextFieldAutoSize {
  static constexpr const char* NONE = "none";
  static constexpr const char* LEFT = "left";
  static constexpr const char* CENTER = "center";
  static constexpr const char* RIGHT = "right";
};

}  // namespace platform::display
