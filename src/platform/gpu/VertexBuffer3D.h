/*
 * Declares a fixed-size GPU vertex buffer whose contents are replaced by ranges of vertices. The
 * vertex count and the values per vertex set its byte size, and both also bound each upload.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/gpu/GpuResource.h"
#include "runtime/formats/ByteArray.h"
#include "runtime/core/Object.h"

namespace platform::gpu {

// Vertices of `data32PerVertex` 32-bit values each.
class VertexBuffer3D : public runtime::Object, public GpuResource {
  RUNTIME_CLASS
 public:
  VertexBuffer3D(Context3D& context, int numVertices, int data32PerVertex);
  ~VertexBuffer3D() override;

  int numVertices() const { return numVertices_; }
  int data32PerVertex() const { return data32PerVertex_; }
  // Raises RangeError when the vertices do not fit or `data` is too short.
  void uploadFromVector(std::span<const double> data, int startVertex, int numVertices);
  void uploadFromVector(std::span<const float> data, int startVertex, int numVertices);
  // `byteArrayOffset` is in bytes, while `startVertex` and `numVertices` count vertices.
  void uploadFromByteArray(const runtime::ByteArray& data, int byteArrayOffset, int startVertex,
                           int numVertices);
  void dispose() { releaseResource(); }
  size_t gpuBytes() const override;

 private:
  friend class Context3D;
  void releaseGl() override;
  // Runs before write, which does no range checks itself; `available` is in 32-bit values.
  void check(size_t available, int startVertex, int count) const;
  void write(const void* bytes, int startVertex, int count);

  // The GL buffer name, 0 once released.
  uint32_t buffer_ = 0;
  int numVertices_, data32PerVertex_;
};

}  // namespace platform::gpu
