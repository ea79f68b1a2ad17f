/*
 * Forwards each upload to TextureBase as level 0, the only level. Bitmaps take the pixel path with
 * their own stride.
 */
#include "platform/gpu/RectangleTexture.h"

#include "runtime/core/Error.h"

namespace platform::gpu {

RUNTIME_DEFINE_CLASS(RectangleTexture, "platform.gpu::RectangleTexture", c.base<TextureBase>())

RectangleTexture::RectangleTexture(Context3D& context, int width, int height, TextureFormat format)
    : TextureBase(context, width, height, format, 1) {}

void RectangleTexture::uploadFromPixels(const uint8_t* bgra, int width, int height, int stride) {
  uploadPixels(0, bgra, width, height, stride);
}

// The data must hold width × height × 4 bytes after the offset: 20000 for 100 × 50; fewer raise a
// RangeError.
void RectangleTexture::uploadFromByteArray(const runtime::ByteArray& data,
                                           uint32_t byteArrayOffset) {
  uploadBytes(0, data, byteArrayOffset);
}

void RectangleTexture::uploadFromBitmapData(const runtime::Ref<display::BitmapData>& source) {
  uploadFromPixels(source->pixels(), source->width(), source->height(), source->stride());
}

}  // namespace platform::gpu
