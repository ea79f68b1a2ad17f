#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/RecyclingAllocator.h"
#include "runtime/core/Value.h"

namespace runtime {

// A plain `{...}` object: own properties in insertion order. Small objects look names up by a
// scan; from kIndexedFrom properties on a name index keeps reading and building linear, so a
// document with many keys costs no more per key than one with few.
class DynamicObject : public Object {
 public:
  using Entry = std::pair<std::string, Value>;
  using Entries = std::vector<Entry, RecyclingAllocator<Entry>>;

  static constexpr size_t kIndexedFrom = 16;

  DynamicObject() = default;
  DynamicObject(std::initializer_list<Entry> entries);

  // Undefined when absent.
  Value get(std::string_view name) const;
  void set(std::string_view name, Value v);
  bool has(std::string_view name) const { return find(name) != nullptr; }
  bool remove(std::string_view name);
  size_t size() const { return entries_.size(); }
  const Entries& entries() const { return entries_; }

  Value getProperty(std::string_view name) override { return get(name); }
  void setProperty(std::string_view name, const Value& value) override { set(name, value); }
  bool hasProperty(std::string_view name) const override { return has(name); }
  bool deleteProperty(std::string_view name) override { return remove(name); }
  std::string toString() const override { return "[object Object]"; }
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClassInfo();

 private:
  // An open-addressing table over entries_: each slot holds a place in entries_ plus one (0 for
  // an empty slot) and the upper bits of the name's hash, so a probe rarely reads an entry that
  // does not match. No node or name copy per key, and at most half the slots in use.
  struct Slot {
    uint32_t place = 0;
    uint32_t hash = 0;
  };

  static size_t hashOf(std::string_view name) { return std::hash<std::string_view>()(name); }
  const Value* find(std::string_view name) const;
  void reindex();
  void addToIndex(size_t place, size_t hash);
  Entries entries_;
  std::vector<Slot, RecyclingAllocator<Slot>> index_;  // empty until there are enough entries
};

// `vars({{"x", 10}, {"onComplete", f}})`
inline Ref<DynamicObject> vars(std::initializer_list<DynamicObject::Entry> entries) {
  return make<DynamicObject>(entries);
}

}  // namespace runtime
