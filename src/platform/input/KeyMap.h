#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::input {

// SDL keys as the platform's key codes, key locations and character codes.
class KeyMap {
 public:
  // 0 for keys without a code.
  static uint32_t keyCode(SDL_Keycode key);
  // 0 standard, 1 left, 2 right, 3 number pad.
  static uint32_t keyLocation(SDL_Keycode key);
  // The character a key stands for with these modifiers (US layout), or 0.
  static uint32_t charCode(SDL_Keycode key, uint16_t mod);
};

}  // namespace platform::input
