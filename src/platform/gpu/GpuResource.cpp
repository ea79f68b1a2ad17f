/*
 * Ties a GPU object's life to its context: construction registers it, and release or detach frees
 * the GL objects and clears the context pointer, which marks it disposed.
 */
#include "platform/gpu/GpuResource.h"

#include "platform/gpu/Context3D.h"
#include "runtime/core/Error.h"

namespace platform::gpu {

GpuResource::GpuResource(Context3D& context) : context_(&context) {
  context.addResource(this);
}

GpuResource::~GpuResource() {
  // Derived parts are gone by now; their destructors released the GL objects already.
  if (context_) context_->removeResource(this);
}

void GpuResource::raiseDisposed() {
  runtime::raise("The object was disposed by an earlier call of dispose() on it.", 3694);
}

Context3D& GpuResource::context() const {
  if (!context_) raiseDisposed();
  return *context_;
}

void GpuResource::releaseResource() {
  if (!context_) return;
  releaseGl();
  context_->removeResource(this);
  context_ = nullptr;
}

// Does not call removeResource, because the context is itself dropping its list.
void GpuResource::detach() {
  releaseGl();
  context_ = nullptr;
}

}  // namespace platform::gpu
