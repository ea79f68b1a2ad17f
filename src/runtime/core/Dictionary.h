#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/core/Value.h"

namespace runtime {

// A map keyed by identity for objects and by value for primitives, iterated in insertion order.
// With weak keys, an object key does not keep its object alive and drops out when it dies.
class Dictionary : public Object {
 public:
  explicit Dictionary(bool weakKeys = false) : weakKeys_(weakKeys) {}

  Value get(const Value& key) const;
  void set(const Value& key, Value v);
  bool has(const Value& key) const;
  bool remove(const Value& key);
  void clear();
  size_t size() const;
  // Live keys and values in insertion order.
  std::vector<Value> keys() const;
  std::vector<std::pair<Value, Value>> entries() const;

  Value getProperty(std::string_view name) override { return get(Value(name)); }
  void setProperty(std::string_view name, const Value& value) override { set(Value(name), value); }
  bool hasProperty(std::string_view name) const override { return has(Value(name)); }
  bool deleteProperty(std::string_view name) override { return remove(Value(name)); }
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClassInfo();

 private:
  struct Slot {
    Value key;                // primitives, or objects held strongly
    WeakRef<Object> weakKey;  // objects of a weak dictionary
    Value value;
    bool live = true;
  };
  // Primitive keys become a tagged text; objects their address.
  using Key = std::variant<std::string, const void*>;
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  Key keyOf(const Value& key) const;
  bool slotLive(const Slot& s) const;
  const Slot* findSlot(const Value& key) const;
  void compact();

  bool weakKeys_;
  std::vector<Slot> slots_;
  std::unordered_map<Key, size_t, KeyHash> index_;
  size_t dead_ = 0;
  size_t compactedSize_ = 0;  // slots kept by the last compaction
};

}  // namespace runtime
