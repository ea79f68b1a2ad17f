#pragma once

#include "platform/display/BitmapData.h"
#include "platform/gpu/TextureBase.h"
#include "runtime/formats/ByteArray.h"

namespace platform::gpu {

// A power-of-two texture with a full chain of mip levels.
class Texture : public TextureBase {
  RUNTIME_CLASS
 public:
  static constexpr const char* TEXTURE_READY = "textureReady";

  Texture(Context3D& context, int width, int height, TextureFormat format);

  // Premultiplied BGRA pixels, top row first; the source must be at least the level's size and
  // its top-left part is used (mip canvases may be larger than the level).
  void uploadFromPixels(const uint8_t* bgra, int width, int height, int stride,
                        uint32_t miplevel = 0);
  // The level's BGRA pixels from `byteArrayOffset`.
  void uploadFromBitmapData(const runtime::Ref<display::BitmapData>& source, uint32_t miplevel = 0);
  void uploadFromByteArray(const runtime::ByteArray& data, uint32_t byteArrayOffset,
                           uint32_t miplevel = 0);
  // ATF data: not supported by this platform; raises IllegalOperationError.
  void uploadCompressedTextureFromByteArray(const runtime::ByteArray& data,
                                            uint32_t byteArrayOffset, bool async = false);
};

}  // namespace platform::gpu
