#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace bones::utils {

// A small map from names to values that iterates in insertion order; a value set again keeps
// its place. Lookups are linear: the registries of the skeleton engine hold a few entries.
template <class T>
class OrderedDictionary {
 public:
  using Entry = std::pair<std::string, T>;

  // The value under `key`, or a default (null) value.
  T get(const std::string& key) const {
    const Entry* e = find(key);
    return e ? e->second : T();
  }
  bool has(const std::string& key) const { return find(key) != nullptr; }
  void set(const std::string& key, T value) {
    if (Entry* e = find(key))
      e->second = std::move(value);
    else
      entries_.emplace_back(key, std::move(value));
  }
  bool remove(const std::string& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  const Entry* find(const std::string& key) const {
    for (const Entry& e : entries_)
      if (e.first == key) return &e;
    return nullptr;
  }
  Entry* find(const std::string& key) {
    return const_cast<Entry*>(static_cast<const OrderedDictionary*>(this)->find(key));
  }

  std::vector<Entry> entries_;
};

}  // namespace bones::utils
