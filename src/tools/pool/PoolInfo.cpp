/*
 * Builds and holds the items of one class. The constructor fills the list at once, so the initial
 * objects all exist before the first hand-out, and each has passed the IPoolable check in create.
 */
#include "tools/pool/PoolInfo.h"

#include "runtime/core/Error.h"

namespace tools::pool {

// The list starts with `size` empty references, which initialize then fills by index.
PoolInfo::PoolInfo(const runtime::ClassInfo& itemClass, uint32_t size, bool isDynamic)
    : items(size), itemClass(&itemClass), size(size), isDynamic(isDynamic) {
  initialize();
}

void PoolInfo::initialize() {
  for (uint32_t i = 0; i < size; ++i) items[i] = create();
}

runtime::Ref<runtime::Object> PoolInfo::create() const {
  runtime::Ref<runtime::Object> object = itemClass->construct();
  // Called for its check alone: a class that is not poolable fails here rather than at its first
  // hand-out.
  poolable(*object);
  return object;
}

IPoolable& PoolInfo::poolable(runtime::Object& object) {
  auto* p = dynamic_cast<IPoolable*>(&object);
  if (!p) {
    runtime::raise<runtime::TypeError>("Type Coercion failed: cannot convert " +
                                           object.classInfo().qualifiedName() +
                                           " to tools.pool.IPoolable.",
                                       1034);
  }
  return *p;
}

RUNTIME_DEFINE_CLASS(PoolInfo, "tools.pool::PoolInfo", c.base<runtime::Object>())

}  // namespace tools::pool
