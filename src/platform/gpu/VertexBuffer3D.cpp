/*
 * Keeps a block of 32-bit vertex values in a GL array buffer. The constructor reserves the whole
 * store once, and uploads overwrite ranges of it without changing its size. Each upload first goes
 * through check, which counts in 32-bit values, and then through write, which turns vertex numbers
 * into byte positions. Doubles are narrowed to floats on the way, while floats and raw bytes go to
 * GL as they are.
 */
#include "platform/gpu/VertexBuffer3D.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/gpu/Context3D.h"
#include "runtime/core/Error.h"

namespace platform::gpu {

RUNTIME_DEFINE_CLASS(VertexBuffer3D, "platform.gpu::VertexBuffer3D", c.base<runtime::Object>())

VertexBuffer3D::VertexBuffer3D(Context3D& context, int numVertices, int data32PerVertex)
    : GpuResource(context), numVertices_(numVertices), data32PerVertex_(data32PerVertex) {
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // The null pointer reserves storage with undefined contents, so vertices have to be uploaded
  // before they are drawn. GL_ARRAY_BUFFER stays bound to this buffer afterwards.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuBytes()), nullptr, GL_DYNAMIC_DRAW);
}

// Virtual calls from a base destructor would no longer reach this class's releaseGl, so the
// release is started here.
VertexBuffer3D::~VertexBuffer3D() {
  releaseResource();
}

size_t VertexBuffer3D::gpuBytes() const {
  return static_cast<size_t>(numVertices_) * static_cast<size_t>(data32PerVertex_) * 4;
}

// `available` counts 32-bit values: 4 vertices of 5 values need 20. Values beyond that are
// accepted and ignored.
void VertexBuffer3D::check(size_t available, int startVertex, int count) const {
  context();
  if (startVertex < 0 || count < 0 || startVertex + count > numVertices_ ||
      available < static_cast<size_t>(count) * static_cast<size_t>(data32PerVertex_))
    runtime::raise<runtime::RangeError>("Vertex upload out of range: " + std::to_string(count) +
                                        " vertices from vertex " + std::to_string(startVertex) +
                                        ".");
}

void VertexBuffer3D::write(const void* bytes, int startVertex, int count) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // With 5 values per vertex the stride is 20 bytes, so vertex 3 starts at byte 60.
  GLintptr stride = data32PerVertex_ * 4;
  glBufferSubData(GL_ARRAY_BUFFER, startVertex * stride, count * stride, bytes);
}

void VertexBuffer3D::uploadFromVector(std::span<const double> data, int startVertex,
                                      int numVertices) {
  check(data.size(), startVertex, numVertices);
  // Copies just the values needed; check has to run first, or the end iterator could pass the end
  // of `data`.
  std::vector<float> floats(data.begin(),
                            data.begin() + static_cast<ptrdiff_t>(numVertices) * data32PerVertex_);
  write(floats.data(), startVertex, numVertices);
}

void VertexBuffer3D::uploadFromVector(std::span<const float> data, int startVertex,
                                      int numVertices) {
  check(data.size(), startVertex, numVertices);
  write(data.data(), startVertex, numVertices);
}

void VertexBuffer3D::uploadFromByteArray(const runtime::ByteArray& data, int byteArrayOffset,
                                         int startVertex, int numVertices) {
  auto bytes = data.bytes();
  size_t offset = static_cast<size_t>(std::max(byteArrayOffset, 0));
  // Counts whole values after the offset: 50 bytes from offset 8 leave 42, thus 10 values. A
  // negative offset or one past the end counts as 0.
  size_t available = byteArrayOffset < 0 || offset > bytes.size() ? 0 : (bytes.size() - offset) / 4;
  check(available, startVertex, numVertices);
  // The bytes are copied without swapping, so the array has to hold values in the machine's own
  // byte order.
  write(bytes.data() + offset, startVertex, numVertices);
}

void VertexBuffer3D::releaseGl() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  // Zero marks the buffer as gone, so a second release deletes nothing.
  buffer_ = 0;
}

}  // namespace platform::gpu
