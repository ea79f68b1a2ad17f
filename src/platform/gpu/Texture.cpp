/*
 * Passes uploads for a chosen mip level on to TextureBase, which checks the level and writes the
 * pixels. The level count is the bit width of the longer side: 256 × 64 gives 9 levels.
 */
#include "platform/gpu/Texture.h"

#include <bit>

#include "runtime/core/Error.h"

namespace platform::gpu {

RUNTIME_DEFINE_CLASS(Texture, "platform.gpu::Texture", c.base<TextureBase>())

Texture::Texture(Context3D& context, int width, int height, TextureFormat format)
    : TextureBase(context, width, height, format,
                  std::bit_width(static_cast<unsigned>(std::max(width, height)))) {}

void Texture::uploadFromPixels(const uint8_t* bgra, int width, int height, int stride,
                               uint32_t miplevel) {
  // The cap keeps a huge unsigned level from turning negative as an int. No texture has a level
  // 31, so a capped value is still rejected as out of range.
  uploadPixels(static_cast<int>(std::min(miplevel, 31u)), bgra, width, height, stride);
}

void Texture::uploadFromByteArray(const runtime::ByteArray& data, uint32_t byteArrayOffset,
                                  uint32_t miplevel) {
  uploadBytes(static_cast<int>(std::min(miplevel, 31u)), data, byteArrayOffset);
}

void Texture::uploadCompressedTextureFromByteArray(const runtime::ByteArray&, uint32_t, bool) {
  context();
  runtime::raise<runtime::IllegalOperationError>("ATF texture data is not supported.");
}

void Texture::uploadFromBitmapData(const runtime::Ref<display::BitmapData>& source,
                                   uint32_t miplevel) {
  uploadFromPixels(source->pixels(), source->width(), source->height(), source->stride(), miplevel);
}

}  // namespace platform::gpu
