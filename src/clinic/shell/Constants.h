#pragma once

namespace clinic::shell {

// The design size and the scale values found at start-up.
class Constants {
 public:
  static constexpr int GameWidth = 320;
  static constexpr int GameHeight = 480;
  static constexpr int CenterX = 160;
  static constexpr int CenterY = 240;
  static constexpr const char* CHAR_GIRL = "girl";
  static constexpr const char* CHAR_BOY = "boy";
  static constexpr const char* CHAR_AFRO = "afro";

  // The texture scale (always 1) and the engine stage's zoom factor.
  static inline double scaleFactor = 1;
  static inline double stageScale = 1;
};

}  // namespace clinic::shell
