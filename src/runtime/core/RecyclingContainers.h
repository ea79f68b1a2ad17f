#pragma once

#include <functional>
#include <map>
#include <set>
#include <utility>

#include "runtime/core/RecyclingAllocator.h"

namespace runtime {

// Ordered tables whose nodes come from the block recycler: for entries made and dropped all the
// time (timers, playing voices).
template <class K, class V>
using RecyclingMap = std::map<K, V, std::less<>, RecyclingAllocator<std::pair<const K, V>>>;
template <class K>
using RecyclingSet = std::set<K, std::less<>, RecyclingAllocator<K>>;

}  // namespace runtime
