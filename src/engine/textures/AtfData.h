#pragma once

#include <string>

#include "platform/gpu/Context3DTextureFormat.h"
#include "runtime/formats/ByteArray.h"

namespace engine::textures {

// The header of ATF texture data: format, size and number of textures (mip levels).
class AtfData : public runtime::Object {
  RUNTIME_CLASS
 public:
  // ArgumentError "Invalid ATF data" without the signature; Error "Invalid ATF format" for a
  // format code above 5; the array's end-of-file error when the header is cut short.
  explicit AtfData(const runtime::Ref<runtime::ByteArray>& data);

  // Longer than two bytes and starting with "ATF"; the read position is untouched.
  static bool isAtfData(const runtime::ByteArray& data);

  std::string format() const { return platform::gpu::Context3DTextureFormat::names.name(format_); }
  platform::gpu::TextureFormat textureFormat() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int numTextures() const { return numTextures_; }
  const runtime::Ref<runtime::ByteArray>& data() const { return data_; }

 private:
  platform::gpu::TextureFormat format_ = platform::gpu::TextureFormat::BGRA;
  int width_ = 0, height_ = 0, numTextures_ = 0;
  runtime::Ref<runtime::ByteArray> data_;
};

}  // namespace engine::textures
