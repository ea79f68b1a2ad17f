/*
 * Gives texture formats a one-byte enum and matching strings, tied together by position in one
 * table.
 */
#pragma once

#include <cstdint>

#include "runtime/core/EnumNames.h"

namespace platform::gpu {

enum class TextureFormat : uint8_t {
  BGRA,
  COMPRESSED,
  COMPRESSED_ALPHA,
};

// Texture format names of Context3D::createTexture and createRectangleTexture.
struct Context3DTextureFormat {
  static constexpr const char* BGRA = "bgra";
  static constexpr const char* COMPRESSED = "compressed";
  static constexpr const char* COMPRESSED_ALPHA = "compressedAlpha";

  // Same order as TextureFormat: COMPRESSED is 1, and so is the index of "compressed".
  static constexpr runtime::EnumNames<TextureFormat, 3> names{{BGRA, COMPRESSED, COMPRESSED_ALPHA}};
};

}  // namespace platform::gpu
