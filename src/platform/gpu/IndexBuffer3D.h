#pragma once

#include <cstdint>
#include <span>

#include "platform/gpu/GpuResource.h"
#include "runtime/formats/ByteArray.h"
#include "runtime/core/Object.h"

namespace platform::gpu {

// 16-bit triangle indices.
class IndexBuffer3D : public runtime::Object, public GpuResource {
  RUNTIME_CLASS
 public:
  IndexBuffer3D(Context3D& context, int numIndices);
  ~IndexBuffer3D() override;

  int numIndices() const { return numIndices_; }
  // Raises RangeError when the indices do not fit, `data` is too short or an index exceeds 65535.
  void uploadFromVector(std::span<const uint32_t> data, int startOffset, int count);
  // Little-endian 16-bit indices.
  void uploadFromByteArray(const runtime::ByteArray& data, int byteArrayOffset, int startOffset,
                           int count);
  void dispose() { releaseResource(); }
  size_t gpuBytes() const override { return static_cast<size_t>(numIndices_) * 2; }

 private:
  friend class Context3D;
  void releaseGl() override;
  void write(const uint16_t* indices, int startOffset, int count);

  uint32_t buffer_ = 0;
  int numIndices_;
};

}  // namespace platform::gpu
