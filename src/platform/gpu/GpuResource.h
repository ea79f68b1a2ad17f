#pragma once

#include <cstddef>

namespace platform::gpu {

class Context3D;

// Something a context made on the GPU. The context releases it when the context is disposed or
// lost; from then on every use raises the disposed-object error, and `dispose` is a no-op.
class GpuResource {
 public:
  explicit GpuResource(Context3D& context);
  GpuResource(const GpuResource&) = delete;
  GpuResource& operator=(const GpuResource&) = delete;
  virtual ~GpuResource();

  bool isDisposed() const { return context_ == nullptr; }
  // Bytes of GPU memory held, for Context3D::totalGPUMemory.
  virtual size_t gpuBytes() const = 0;

  // Raises Error 3694 when the resource or its context is gone.
  [[noreturn]] static void raiseDisposed();

 protected:
  // The owning context; raises when disposed.
  Context3D& context() const;
  // Releases the GL objects and leaves the context's list.
  void releaseResource();
  virtual void releaseGl() = 0;

 private:
  friend class Context3D;
  // Called by the context while it drops every resource.
  void detach();

  Context3D* context_;
};

}  // namespace platform::gpu
