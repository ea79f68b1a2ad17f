/*
 * Translates SDL key symbols into key codes, locations and characters. Runs of letters, digits,
 * function keys and number pad digits are computed by offset, and the remaining keys come from a
 * table. Characters follow the US layout from the key and its modifiers alone, independent of
 * SDL's text input. The functions share no changing state, so they can be called in any order.
 */
#include "platform/input/KeyMap.h"

#include <unordered_map>

namespace platform::input {

namespace {

// Left and right modifiers share one code, as do Return and the number pad's Enter; keyLocation
// tells them apart.
const std::unordered_map<SDL_Keycode, uint32_t>& namedKeys() {
  static const std::unordered_map<SDL_Keycode, uint32_t> table{
      {SDLK_BACKSPACE, 8},     {SDLK_TAB, 9},           {SDLK_RETURN, 13},
      {SDLK_KP_ENTER, 13},     {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},
      {SDLK_LCTRL, 17},        {SDLK_RCTRL, 17},        {SDLK_LALT, 18},
      {SDLK_RALT, 18},         {SDLK_LGUI, 15},         {SDLK_RGUI, 15},
      {SDLK_PAUSE, 19},        {SDLK_CAPSLOCK, 20},     {SDLK_ESCAPE, 27},
      {SDLK_SPACE, 32},        {SDLK_PAGEUP, 33},       {SDLK_PAGEDOWN, 34},
      {SDLK_END, 35},          {SDLK_HOME, 36},         {SDLK_LEFT, 37},
      {SDLK_UP, 38},           {SDLK_RIGHT, 39},        {SDLK_DOWN, 40},
      {SDLK_INSERT, 45},       {SDLK_DELETE, 46},       {SDLK_SEMICOLON, 186},
      {SDLK_EQUALS, 187},      {SDLK_COMMA, 188},       {SDLK_MINUS, 189},
      {SDLK_PERIOD, 190},      {SDLK_SLASH, 191},       {SDLK_BACKQUOTE, 192},
      {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220},   {SDLK_RIGHTBRACKET, 221},
      {SDLK_QUOTE, 222},       {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},
      {SDLK_KP_MINUS, 109},    {SDLK_KP_PERIOD, 110},   {SDLK_KP_DIVIDE, 111},
      {SDLK_AC_BACK, 16777238}};
  return table;
}

// Shifted characters of the US layout's symbol keys.
char shifted(char c) {
  static const std::unordered_map<char, char> table{
      {'1', '!'},  {'2', '@'}, {'3', '#'},  {'4', '$'}, {'5', '%'}, {'6', '^'}, {'7', '&'},
      {'8', '*'},  {'9', '('}, {'0', ')'},  {'-', '_'}, {'=', '+'}, {'[', '{'}, {']', '}'},
      {'\\', '|'}, {';', ':'}, {'\'', '"'}, {',', '<'}, {'.', '>'}, {'/', '?'}, {'`', '~'}};
  auto it = table.find(c);
  return it == table.end() ? c : it->second;
}

}  // namespace

uint32_t KeyMap::keyCode(SDL_Keycode key) {
  // Letters give their capital's code whether or not Shift is held: SDLK_c is 'A' + 2 = 67.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<uint32_t>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<uint32_t>(key - SDLK_0);
  // F5, for example, is 112 + 4 = 116.
  if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + static_cast<uint32_t>(key - SDLK_F1);
  // SDL numbers the pad's digits from 1 to 9 and then 0, so 0 needs a case of its own. Pad 7 gives
  // 97 + 6 = 103.
  if (key == SDLK_KP_0) return 96;
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + static_cast<uint32_t>(key - SDLK_KP_1);
  auto it = namedKeys().find(key);
  return it == namedKeys().end() ? 0 : it->second;
}

uint32_t KeyMap::keyLocation(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_LCTRL:
    case SDLK_LALT:
    case SDLK_LGUI:
      return 1;
    case SDLK_RSHIFT:
    case SDLK_RCTRL:
    case SDLK_RALT:
    case SDLK_RGUI:
      return 2;
    default:
      break;
  }
  SDL_Scancode code = SDL_GetScancodeFromKey(key);
  // SDL's scancodes from the pad's divide to its period are contiguous and include its digits and
  // Enter, so one range test covers them.
  return code >= SDL_SCANCODE_KP_DIVIDE && code <= SDL_SCANCODE_KP_PERIOD ? 3 : 0;
}

uint32_t KeyMap::charCode(SDL_Keycode key, uint16_t mod) {
  bool shift = (mod & KMOD_SHIFT) != 0;
  // These keys give control characters whatever the modifiers, and are settled before the
  // printable range is tested.
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_DELETE:
      return 127;
    default:
      break;
  }
  if (key >= SDLK_a && key <= SDLK_z) {
    // Shift and Caps Lock cancel each other: either alone gives a capital, both together a small
    // letter. Caps Lock plays no part for the other keys.
    bool upper = shift != ((mod & KMOD_CAPS) != 0);
    return static_cast<uint32_t>(upper ? key - SDLK_a + 'A' : key);
  }
  // In this range SDL's key symbol is the character itself. Shift turns '1' into '!', while a key
  // without a pair in the table, such as space, stays as it is.
  if (key >= 32 && key < 127)
    return static_cast<uint32_t>(shift ? shifted(static_cast<char>(key)) : key);
  // Arrows, function keys and symbols outside ASCII end here, as do the number pad's digits.
  return 0;
}

}  // namespace platform::input
