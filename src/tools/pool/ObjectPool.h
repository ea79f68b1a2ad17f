#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Dictionary.h"
#include "tools/pool/PoolInfo.h"

namespace tools::pool {

// Per-class pools of reusable objects, keyed by qualified class name; one instance per process.
class ObjectPool : public runtime::Object {
  RUNTIME_CLASS
 public:
  // Only `instance` may construct: "Trying to instantiate a Singleton!" otherwise.
  ObjectPool();
  static ObjectPool& instance();

  // Builds `size` objects of the class; nothing when the class already has a pool.
  void registerPool(const runtime::ClassInfo& objectClass, uint32_t size = 1,
                    bool isDynamic = true);
  // The free object that has been free longest, renewed with `params`; null when a fixed pool
  // is exhausted.
  runtime::Ref<runtime::Object> getObj(const runtime::ClassInfo& objectClass,
                                       const runtime::Value& params = runtime::null);
  // Destroys the object and queues it behind the other free ones; an object that is not in
  // its pool is ignored.
  void returnObj(runtime::Object& obj);
  // Forgets every pool without telling the pooled objects.
  void purge();

  // The pool of a class, or null.
  PoolInfo* poolOf(const std::string& qualifiedName) const;

 private:
  static bool& allowInstantiation();
  runtime::Ref<runtime::Dictionary> _pools = runtime::make<runtime::Dictionary>();
};

}  // namespace tools::pool
