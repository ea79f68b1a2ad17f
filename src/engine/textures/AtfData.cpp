/*
 * Recognises ATF data by its first three bytes and decodes its header once, at construction, into
 * plain fields. The header bytes are read in sequence through the array's own position, so the
 * reads must keep their order, and the caller's array is left positioned just after the texture
 * count.
 */
#include "engine/textures/AtfData.h"

#include <cstdint>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Error.h"

namespace engine::textures {

RUNTIME_DEFINE_CLASS(AtfData, "engine.textures::AtfData",
                     c.accessor("format", &AtfData::format)
                         .accessor("width", &AtfData::width)
                         .accessor("height", &AtfData::height)
                         .accessor("numTextures", &AtfData::numTextures))

namespace {

// 2 to the power e as a 32-bit integer: 31 gives a negative number, 32 or more give 0.
int powerOfTwo(uint32_t e) {
  // Shifting a 32-bit value by 32 or more is undefined in C++, so those exponents are answered
  // before the shift.
  return e >= 32 ? 0 : static_cast<int>(static_cast<uint32_t>(1u << e));
}

}  // namespace

bool AtfData::isAtfData(const runtime::ByteArray& data) {
  return data.length() > 2 && data.get(0) == 'A' && data.get(1) == 'T' && data.get(2) == 'F';
}

AtfData::AtfData(const runtime::Ref<runtime::ByteArray>& data) : data_(data) {
  if (!isAtfData(*data)) runtime::raise<runtime::ArgumentError>("Invalid ATF data");
  // The format code sits at byte 6, or at byte 12 when byte 6 holds 255.
  data->setPosition(data->length() > 6 && data->get(6) == 255 ? 12 : 6);
  switch (data->readUnsignedByte()) {
    case 0:
    case 1:
      format_ = platform::gpu::TextureFormat::BGRA;
      break;
    case 2:
    case 3:
      format_ = platform::gpu::TextureFormat::COMPRESSED;
      break;
    case 4:
    case 5:
      format_ = platform::gpu::TextureFormat::COMPRESSED_ALPHA;
      break;
    default:
      runtime::raise("Invalid ATF format");
  }
  // Sizes are stored as exponents: a byte of 9 gives 512.
  width_ = powerOfTwo(data->readUnsignedByte());
  height_ = powerOfTwo(data->readUnsignedByte());
  numTextures_ = static_cast<int>(data->readUnsignedByte());
}

}  // namespace engine::textures
