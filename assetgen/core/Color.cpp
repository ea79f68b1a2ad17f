/*
 * Turns hex colour text into channel values, rejecting bad text before converting it.
 */
#include "core/Color.h"

#include <stdexcept>

namespace assetgen {

Color Color::parse(const std::string& text) {
  const bool withAlpha = text.size() == 9;
  if (text.empty() || text[0] != '#' || (text.size() != 7 && !withAlpha) ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    throw std::invalid_argument("not a colour: \"" + text + "\"");
  }
  const uint32_t value = uint32_t(std::stoul(text.substr(1), nullptr, 16));
  // Eight digits put alpha in the low byte: #11223380 gives rgb 0x112233 and alpha 128/255.
  return withAlpha ? rgb(value >> 8, (value & 0xFF) / 255.0) : rgb(value);
}

}  // namespace assetgen
