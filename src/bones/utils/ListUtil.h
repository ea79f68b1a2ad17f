#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/core/Error.h"
#include "runtime/core/Object.h"

// The list rules shared by the skeleton records: lookups by name scan from the end, so the
// entry added last wins; additions refuse null and, unless asked otherwise, duplicates.
namespace bones::utils {

template <class T>
runtime::Ref<T> findLastByName(const std::vector<runtime::Ref<T>>& list, const std::string& name) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->name == name) return *it;
  return nullptr;
}

template <class T>
bool contains(const std::vector<runtime::Ref<T>>& list, const runtime::Ref<T>& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// ArgumentError without a message for null and for an object already in the list. A record
// that only the caller holds cannot be in the list yet, so the scan is left out for it: a parser
// adding the records it has just made fills a list in linear time.
template <class T>
void appendUnique(std::vector<runtime::Ref<T>>& list, const runtime::Ref<T>& item) {
  if (!item || (item->refCount() > 1 && contains(list, item)))
    runtime::raise<runtime::ArgumentError>("");
  list.push_back(item);
}

// Disposes the entries from the last to the first, then empties the list.
template <class T>
void disposeFromEnd(std::vector<runtime::Ref<T>>& list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->dispose();
  list.clear();
}

}  // namespace bones::utils
