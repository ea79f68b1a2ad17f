/*
 * Finds a character's colours by exact, case-sensitive id in a small fixed table.
 */
#include "core/Palette.h"

#include <array>
#include <stdexcept>

namespace assetgen {

const CharacterLook& characterLook(const std::string& id) {
  // Built once, on the first call, and kept until the program ends, so returned references stay
  // valid. The colours follow the field order of CharacterLook: skin, skinShade, cheek, hair, eye,
  // shirt, trim.
  static const std::array<CharacterLook, 3> looks{{
      {"girl", Color::rgb(0xFFD9BE), Color::rgb(0xF2B897), Color::rgb(0xFF9E9E),
       Color::rgb(0xE07A2E), Color::rgb(0x3C8D5A), Color::rgb(0xFF7FB0), Color::rgb(0xFFFFFF)},
      {"boy", Color::rgb(0xF7CFAE), Color::rgb(0xE3AE88), Color::rgb(0xF59A8A),
       Color::rgb(0xF2C84B), Color::rgb(0x3F7FD0), Color::rgb(0x4AA3F0), Color::rgb(0xFFD23F)},
      {"afro", Color::rgb(0x8A5A3C), Color::rgb(0x6E4329), Color::rgb(0xB5614F),
       Color::rgb(0x2B1D1A), Color::rgb(0x4A2C1C), Color::rgb(0x6CCB5F), Color::rgb(0xFF9A3C)},
  }};
  for (const CharacterLook& look : looks) {
    if (look.id == id) return look;
  }
  throw std::invalid_argument("unknown character \"" + id + "\"");
}

}  // namespace assetgen
