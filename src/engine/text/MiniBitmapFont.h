#pragma once

#include "engine/textures/Texture.h"
#include "runtime/formats/XML.h"

namespace engine::text {

// The built-in pixel font "mini" (size 8, line height 8, base line 7): its glyph texture,
// rebuilt from compressed pixels on every read, and its font document.
class MiniBitmapFont {
 public:
  MiniBitmapFont() = delete;

  static constexpr int BITMAP_WIDTH = 128;
  static constexpr int BITMAP_HEIGHT = 64;

  // A new texture on every read; the caller owns it.
  static runtime::Ref<textures::Texture> texture();
  // The same document on every read.
  static const runtime::Ref<runtime::XML>& xml();
  // The inflated pixels: one ARGB word per pixel, most significant byte first, rows top down.
  static runtime::Ref<runtime::ByteArray> pixels();
};

}  // namespace engine::text
