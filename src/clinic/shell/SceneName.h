#pragma once

namespace clinic::shell {

// Scene names of the game root and the menu's two states.
class SceneName {
 public:
  static constexpr const char* FIRST = "first";
  static constexpr const char* HOME = "menu";
  static constexpr const char* HOME_CHAR = "char";
  static constexpr const char* HOME_SCENE = "scene";
  static constexpr const char* CHILD = "child";
};

}  // namespace clinic::shell
