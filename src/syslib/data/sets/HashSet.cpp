/*
 * Supplies CoreSet with its own new HashMap, so elements follow that map's rule for equal keys.
 */
#include "syslib/data/sets/HashSet.h"

#include "syslib/data/maps/HashMap.h"

namespace syslib::data::sets {

HashSet::HashSet(const runtime::Value& init) : CoreSet(runtime::make<maps::HashMap>(), init) {}

// Overridden so that the copy is a HashSet, not a CoreSet.
runtime::Value HashSet::clone() {
  return runtime::Value(runtime::make<HashSet>(runtime::Value(toArray())));
}

RUNTIME_DEFINE_CLASS(HashSet, "system.data.sets::HashSet",
                     c.base<CoreSet>().implements<Set>().factory<runtime::Value>())

}  // namespace syslib::data::sets
