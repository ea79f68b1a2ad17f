/*
 * Packs and unpacks colours held as 32-bit integers, one byte per channel with alpha on top.
 */
#pragma once

#include <cstdint>

namespace engine::utils {

// Channel access and named colours (0xAARRGGBB or 0xRRGGBB).
class Color {
 public:
  Color() = delete;

  // These carry no alpha byte, so `getAlpha` returns 0 for them.
  static constexpr uint32_t WHITE = 0xFFFFFF, SILVER = 0xC0C0C0, GRAY = 0x808080, BLACK = 0x000000,
                            RED = 0xFF0000, MAROON = 0x800000, YELLOW = 0xFFFF00, OLIVE = 0x808000,
                            LIME = 0x00FF00, GREEN = 0x008000, AQUA = 0x00FFFF, TEAL = 0x008080,
                            BLUE = 0x0000FF, NAVY = 0x000080, FUCHSIA = 0xFF00FF, PURPLE = 0x800080;

  static int getAlpha(uint32_t color) { return static_cast<int>((color >> 24) & 0xFF); }
  // Shifts the channel down, then masks off those above it: 0xFF336699 gives 0x33.
  static int getRed(uint32_t color) { return static_cast<int>((color >> 16) & 0xFF); }
  static int getGreen(uint32_t color) { return static_cast<int>((color >> 8) & 0xFF); }
  static int getBlue(uint32_t color) { return static_cast<int>(color & 0xFF); }
  // Components are neither clamped nor masked: one above 255 spills into the next channel.
  static uint32_t rgb(int red, int green, int blue) {
    return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
           static_cast<uint32_t>(blue);
  }
  // Converting before the shift avoids signed overflow for alpha above 127. Example: (255, 255, 0,
  // 0) gives 0xFFFF0000.
  static uint32_t argb(int alpha, int red, int green, int blue) {
    return static_cast<uint32_t>(alpha) << 24 | rgb(red, green, blue);
  }
};

}  // namespace engine::utils
