#pragma once

#include <cstdint>
#include <string>

namespace assetgen {

// A straight (not premultiplied) RGBA colour with channels in 0..1.
struct Color {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 1;

  static constexpr Color rgb(uint32_t hex, double alpha = 1) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
  }
  // "#rrggbb" or "#rrggbbaa"; throws std::invalid_argument otherwise.
  static Color parse(const std::string& text);

  // Towards black / white by `amount` (0..1); alpha is kept.
  Color darker(double amount) const { return mix(Color{0, 0, 0, a}, amount); }
  Color lighter(double amount) const { return mix(Color{1, 1, 1, a}, amount); }
  Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
  Color mix(const Color& other, double amount) const {
    return {r + (other.r - r) * amount, g + (other.g - g) * amount, b + (other.b - b) * amount,
            a + (other.a - a) * amount};
  }
};

}  // namespace assetgen
