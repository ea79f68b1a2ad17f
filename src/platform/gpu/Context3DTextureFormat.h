#pragma once

namespace platform::gpu {

// Texture pixel formats.
struct Context3DTextureFormat {
  static constexpr const char* BGRA = "bgra";
  static constexpr const char* COMPRESSED = "compressed";
  static constexpr const char* COMPRESSED_ALPHA = "compressedAlpha";
};

}  // namespace platform::gpu
