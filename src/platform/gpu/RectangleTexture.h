#pragma once

#include "platform/display/BitmapData.h"
#include "platform/gpu/TextureBase.h"
#include "runtime/formats/ByteArray.h"

namespace platform::gpu {

// A texture of any size up to the GL limit, without mip levels.
class RectangleTexture : public TextureBase {
  RUNTIME_CLASS
 public:
  RectangleTexture(Context3D& context, int width, int height, TextureFormat format);

  // Premultiplied BGRA pixels, top row first; a larger source is cut at the right and bottom.
  void uploadFromPixels(const uint8_t* bgra, int width, int height, int stride);
  void uploadFromBitmapData(const runtime::Ref<display::BitmapData>& source);
  void uploadFromByteArray(const runtime::ByteArray& data, uint32_t byteArrayOffset);
};

}  // namespace platform::gpu
