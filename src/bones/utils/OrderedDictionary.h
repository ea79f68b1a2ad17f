#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bones::utils {

// A map from names to values that iterates in insertion order; a value set again keeps its
// place. The registries of the skeleton engine mostly hold a few entries and scan them; from
// kIndexedFrom entries on (a large skeleton's timelines or pivots) a name index keeps lookups
// constant, so filling the dictionary stays linear.
template <class T>
class OrderedDictionary {
 public:
  using Entry = std::pair<std::string, T>;
  static constexpr size_t kIndexedFrom = 16;

  // The value under `key`, or a default (null) value.
  T get(const std::string& key) const {
    const Entry* e = find(key);
    return e ? e->second : T();
  }
  bool has(const std::string& key) const { return find(key) != nullptr; }
  void set(const std::string& key, T value) {
    if (Entry* e = find(key)) {
      e->second = std::move(value);
      return;
    }
    entries_.emplace_back(key, std::move(value));
    if (index_)
      index_->emplace(key, entries_.size() - 1);
    else if (entries_.size() >= kIndexedFrom)
      reindex();
  }
  bool remove(const std::string& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    if (index_) reindex();
    return true;
  }
  void clear() {
    entries_.clear();
    index_.reset();
  }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  const Entry* find(const std::string& key) const {
    if (index_) {
      auto it = index_->find(key);
      return it == index_->end() ? nullptr : &entries_[it->second];
    }
    for (const Entry& e : entries_)
      if (e.first == key) return &e;
    return nullptr;
  }
  Entry* find(const std::string& key) {
    return const_cast<Entry*>(static_cast<const OrderedDictionary*>(this)->find(key));
  }

  void reindex() {
    if (entries_.size() < kIndexedFrom) {
      index_.reset();
      return;
    }
    if (!index_) index_ = std::make_unique<std::unordered_map<std::string, size_t>>();
    index_->clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].first, i);
  }

  std::vector<Entry> entries_;
  std::unique_ptr<std::unordered_map<std::string, size_t>> index_;  // key → place in entries_
};

}  // namespace bones::utils
