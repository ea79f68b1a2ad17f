#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/ClassInfo.h"
#include "tools/pool/IPoolable.h"

namespace tools::pool {

// The pool of one class: the first `active` items are handed out, the rest are free.
class PoolInfo : public runtime::Object {
  RUNTIME_CLASS
 public:
  PoolInfo(const runtime::ClassInfo& itemClass, uint32_t size, bool isDynamic = true);
  // Fills `items` with `size` new objects.
  void initialize();

  // A new object of the class; TypeError when the class cannot build a poolable object.
  runtime::Ref<runtime::Object> create() const;
  static IPoolable& poolable(runtime::Object& object);

  std::vector<runtime::Ref<runtime::Object>> items;
  const runtime::ClassInfo* itemClass;
  uint32_t size;
  uint32_t active = 0;
  bool isDynamic;
};

}  // namespace tools::pool
