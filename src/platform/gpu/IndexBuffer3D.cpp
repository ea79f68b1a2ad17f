/*
 * Keeps triangle indices in a GL element buffer whose size is fixed at construction. Both uploads
 * first check that the resource is live and the range fits, then build a 16-bit copy and hand it
 * to one shared write. Disposal and destruction both go through the base class, which calls back
 * to delete the buffer.
 */
#include "platform/gpu/IndexBuffer3D.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/gpu/Context3D.h"
#include "runtime/core/Error.h"
#include "runtime/core/ScratchVector.h"

namespace platform::gpu {

RUNTIME_DEFINE_CLASS(IndexBuffer3D, "platform.gpu::IndexBuffer3D", c.base<runtime::Object>())

namespace {

void checkRange(size_t available, int startOffset, int count, int numIndices) {
  if (startOffset < 0 || count < 0 || startOffset + count > numIndices ||
      available < static_cast<size_t>(count))
    runtime::raise<runtime::RangeError>("Index upload out of range: " + std::to_string(count) +
                                        " indices from index " + std::to_string(startOffset) + ".");
}

}  // namespace

IndexBuffer3D::IndexBuffer3D(Context3D& context, int numIndices)
    : GpuResource(context), numIndices_(numIndices) {
  glGenBuffers(1, &buffer_);
  // Element buffers bind through a vertex array; the default one is enough for allocation.
  glBindVertexArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuBytes()), nullptr,
               GL_DYNAMIC_DRAW);
}

// Must happen here: once the base destructor runs, this class's releaseGl can no longer be
// reached.
IndexBuffer3D::~IndexBuffer3D() {
  releaseResource();
}

void IndexBuffer3D::uploadFromVector(std::span<const uint32_t> data, int startOffset, int count) {
  // Called only for its check: it raises when the buffer is disposed.
  context();
  checkRange(data.size(), startOffset, count, numIndices_);
  runtime::ScratchVector<uint16_t> indices;  // particle systems upload every frame
  indices->resize(static_cast<size_t>(count));
  // All indices are converted before the write, so one that is too large leaves the GL buffer
  // unchanged.
  for (size_t i = 0; i < indices->size(); ++i) {
    if (data[i] > 0xffff)
      runtime::raise<runtime::RangeError>("Index " + std::to_string(data[i]) + " exceeds 65535.");
    (*indices)[i] = static_cast<uint16_t>(data[i]);
  }
  write(indices->data(), startOffset, count);
}

void IndexBuffer3D::uploadFromByteArray(const runtime::ByteArray& data, int byteArrayOffset,
                                        int startOffset, int count) {
  context();
  auto bytes = data.bytes();
  size_t offset = static_cast<size_t>(std::max(byteArrayOffset, 0));
  // Whole indices left after the offset: 10 bytes from offset 3 leave 7, which hold 3. A negative
  // offset or one past the end gives 0, so only a count of 0 passes the check.
  size_t available = byteArrayOffset < 0 || offset > bytes.size() ? 0 : (bytes.size() - offset) / 2;
  checkRange(available, startOffset, count, numIndices_);
  std::vector<uint16_t> indices(static_cast<size_t>(count));
  for (size_t i = 0; i < indices.size(); ++i)
    indices[i] = static_cast<uint16_t>(bytes[offset + 2 * i] | (bytes[offset + 2 * i + 1] << 8));
  write(indices.data(), startOffset, count);
}

void IndexBuffer3D::write(const uint16_t* indices, int startOffset, int count) {
  // The element buffer binding belongs to the bound vertex array, so binding the default one first
  // keeps other arrays unchanged.
  glBindVertexArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, startOffset * 2, count * 2, indices);
}

void IndexBuffer3D::releaseGl() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  // Zero makes a repeated release harmless.
  buffer_ = 0;
}

}  // namespace platform::gpu
