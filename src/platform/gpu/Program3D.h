#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/gpu/AgalTranslator.h"
#include "platform/gpu/GpuResource.h"
#include "runtime/formats/ByteArray.h"
#include "runtime/core/Object.h"

namespace platform::gpu {

// A vertex and fragment program pair, uploaded as AGAL byte code and run as GLSL ES 3.00.
class Program3D : public runtime::Object, public GpuResource {
  RUNTIME_CLASS
 public:
  explicit Program3D(Context3D& context);
  ~Program3D() override;

  // Bad or empty byte code, or a GL compile failure, raises an Error; the program then keeps
  // what it had before.
  void upload(std::span<const uint8_t> vertexProgram, std::span<const uint8_t> fragmentProgram);
  void upload(const runtime::ByteArray& vertexProgram, const runtime::ByteArray& fragmentProgram);
  void dispose() { releaseResource(); }
  size_t gpuBytes() const override { return 0; }

 private:
  friend class Context3D;
  void releaseGl() override;

  uint32_t program_ = 0;
  AgalShaders info_;
  int vcLocation_ = -1, fcLocation_ = -1, yFlipLocation_ = -1;
  // The context's constant version this program last received.
  uint64_t constantsVersion_ = 0;
};

}  // namespace platform::gpu
