/*
 * Looks up a stored value, turning undefined into null; a key never put and one put with undefined
 * therefore read alike.
 */
#include "xmlmapper/MapBackedDataHolder.h"

namespace xmlmapper {

runtime::Value MapBackedDataHolder::get(const runtime::Value& key) {
  runtime::Value v = map->get(key);
  return v.isUndefined() ? runtime::Value(runtime::null) : v;
}

RUNTIME_DEFINE_CLASS(MapBackedDataHolder, "xmlmapper::MapBackedDataHolder",
                     c.base<runtime::Object>())

}  // namespace xmlmapper
