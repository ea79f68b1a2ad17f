/*
 * Keeps named properties in a vector in insertion order and, once there are enough of them, a hash
 * table of places in that vector. Reads and writes go through find, which scans while the table is
 * empty and probes it otherwise. Both containers must stay in step: an append adds a slot or
 * rebuilds the table, and a removal rebuilds it because later entries shift down.
 */
#include "runtime/core/DynamicObject.h"

#include <algorithm>
#include <bit>

#include "runtime/core/ClassInfo.h"

namespace runtime {

DynamicObject::DynamicObject(std::initializer_list<Entry> entries) {
  entries_.reserve(entries.size());
  // Going through set means a repeated name keeps its first place and takes the last value.
  for (const Entry& e : entries) set(e.first, e.second);
}

const Value* DynamicObject::find(std::string_view name) const {
  if (index_.empty()) {
    for (const Entry& e : entries_)
      if (e.first == name) return &e.second;
    return nullptr;
  }
  const size_t hash = hashOf(name), mask = index_.size() - 1;
  const auto tag = static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32);
  // The table size is a power of two, so the mask wraps the probe. At least half the slots are
  // empty, which guarantees that the loop ends for an absent name.
  for (size_t at = hash & mask; index_[at].place; at = (at + 1) & mask) {
    const Slot& slot = index_[at];
    if (slot.hash == tag && entries_[slot.place - 1].first == name)
      return &entries_[slot.place - 1].second;
  }
  return nullptr;
}

void DynamicObject::addToIndex(size_t place, size_t hash) {
  const size_t mask = index_.size() - 1;
  size_t at = hash & mask;
  while (index_[at].place) at = (at + 1) & mask;
  index_[at] = {static_cast<uint32_t>(place + 1),
                static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32)};
}

void DynamicObject::reindex() {
  index_.clear();
  if (entries_.size() < kIndexedFrom) return;
  index_.resize(std::bit_ceil(entries_.size() * 2));
  for (size_t i = 0; i < entries_.size(); ++i) addToIndex(i, hashOf(entries_[i].first));
}

Value DynamicObject::get(std::string_view name) const {
  const Value* v = find(name);
  return v ? *v : Value();
}

void DynamicObject::set(std::string_view name, Value v) {
  if (const Value* slot = find(name)) {
    *const_cast<Value*>(slot) = std::move(v);
    return;
  }
  // Hashed first: the name may view a key of this object, which the insertion can move.
  const size_t hash = hashOf(name);
  entries_.emplace_back(std::string(name), std::move(v));
  // The 16th entry builds a table of 32 slots; the 17th makes 34 > 32 and rebuilds at 64. Below
  // kIndexedFrom the table is empty, so this branch runs too and reindex returns without building
  // one.
  if (entries_.size() * 2 > index_.size())
    reindex();
  else
    addToIndex(entries_.size() - 1, hash);
}

bool DynamicObject::remove(std::string_view name) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.first == name; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  // Dropping from 16 entries to 15 leaves the table empty, which returns find to scanning.
  if (!index_.empty()) reindex();
  return true;
}

const ClassInfo& DynamicObject::staticClassInfo() {
  return Object::staticClassInfo();
}
const ClassInfo& DynamicObject::classInfo() const {
  return staticClassInfo();
}

}  // namespace runtime
