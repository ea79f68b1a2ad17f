/*
 * Hands out and takes back reusable objects, with one PoolInfo per class in a dictionary. Each
 * item list is split by `active`: the items below that index are in use, the others wait in line.
 * getObj takes the item at the split and moves the split up; returnObj moves the item to the end
 * and the split down, so free objects are reused in the order they came back. A class must be
 * registered before either call.
 */
#include "tools/pool/ObjectPool.h"

#include <algorithm>

#include "runtime/core/Error.h"

namespace tools::pool {

bool& ObjectPool::allowInstantiation() {
  static bool allow = false;
  return allow;
}

ObjectPool::ObjectPool() {
  if (!allowInstantiation()) runtime::raise("Trying to instantiate a Singleton!");
}

ObjectPool& ObjectPool::instance() {
  // The initialiser runs once, on the first call, and is the only place that opens the flag the
  // constructor checks.
  static runtime::Ref<ObjectPool> instance = [] {
    allowInstantiation() = true;
    runtime::Ref<ObjectPool> pool = runtime::make<ObjectPool>();
    allowInstantiation() = false;
    return pool;
  }();
  return *instance;
}

PoolInfo* ObjectPool::poolOf(const std::string& qualifiedName) const {
  return _pools->get(qualifiedName).as<PoolInfo>();
}

void ObjectPool::registerPool(const runtime::ClassInfo& objectClass, uint32_t size,
                              bool isDynamic) {
  const std::string& name = objectClass.qualifiedName();
  // The first registration wins: a later size or isDynamic is ignored.
  if (poolOf(name)) return;
  _pools->set(name, runtime::make<PoolInfo>(objectClass, size, isDynamic));
}

runtime::Ref<runtime::Object> ObjectPool::getObj(const runtime::ClassInfo& objectClass,
                                                 const runtime::Value& params) {
  PoolInfo* pool = poolOf(objectClass.qualifiedName());
  if (!pool) runtime::raise("Can't get an object from a pool that hasn't been registered!");
  runtime::Ref<runtime::Object> obj;
  if (pool->active == pool->size) {
    if (!pool->isDynamic) return nullptr;
    obj = pool->create();
    ++pool->size;
    // The new item lands at index `active`, which equalled the old size, so raising active below
    // counts it as handed out.
    pool->items.push_back(obj);
  } else {
    obj = pool->items[pool->active];
  }
  // Renewed before it is counted, so an exception from renew leaves the object free.
  PoolInfo::poolable(*obj).renew(params);
  ++pool->active;
  return obj;
}

void ObjectPool::returnObj(runtime::Object& obj) {
  PoolInfo* pool = poolOf(obj.classInfo().qualifiedName());
  if (!pool) runtime::raise("Can't return an object from a pool that hasn't been registered!");
  auto& items = pool->items;
  auto it = std::find_if(items.begin(), items.end(),
                         [&](const runtime::Ref<runtime::Object>& item) { return item == &obj; });
  if (it == items.end()) return;
  // Holds the object across the erase, which could drop the last reference. With A and B out and C
  // free, returning A turns [A, B, C] into [B, C, A] and active from 2 into 1.
  runtime::Ref<runtime::Object> kept = *it;
  items.erase(it);
  PoolInfo::poolable(obj).destroy();
  items.push_back(kept);
  // A second give-back of a free object is outside the contract; it must not wrap the count.
  if (pool->active > 0) --pool->active;
}

void ObjectPool::purge() {
  // The lists are emptied first, so a PoolInfo still held elsewhere lets go of its objects too.
  // Afterwards a class must be registered again before use.
  for (const auto& [name, pool] : _pools->entries()) pool.as<PoolInfo>()->items.clear();
  _pools = runtime::make<runtime::Dictionary>();
}

RUNTIME_DEFINE_CLASS(ObjectPool, "tools.pool::ObjectPool", c.base<runtime::Object>())

}  // namespace tools::pool
