#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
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
  // Calls `f` with each live value in insertion order until it returns true (a search that
  // builds no list); true when one did.
  template <class F>
  bool anyValue(F f) const {
    for (const Slot& s : slots_)
      if (slotLive(s) && f(s.value)) return true;
    return false;
  }

  // By a string key, as get, set and has do.
  Value getProperty(std::string_view name) override;
  void setProperty(std::string_view name, const Value& value) override;
  bool hasProperty(std::string_view name) const override;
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
  // Primitive keys become a tagged text; objects their address. Lookups use the text in place,
  // so finding a string key copies nothing.
  using Key = std::variant<std::string, const void*>;
  using KeyView = std::variant<std::string_view, const void*>;
  static KeyView view(const Key& k) {
    if (auto* s = std::get_if<std::string>(&k)) return std::string_view(*s);
    return std::get<const void*>(k);
  }
  static KeyView view(const KeyView& k) { return k; }
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const auto& k) const {
      const KeyView v = view(k);
      if (auto* s = std::get_if<std::string_view>(&v)) return std::hash<std::string_view>()(*s);
      return std::hash<const void*>()(std::get<const void*>(v));
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const auto& a, const auto& b) const { return view(a) == view(b); }
  };
  // The lookup form of `key`; a tagged text is built in `spare`.
  KeyView keyOf(const Value& key, std::string& spare) const;
  static Key ownedKey(const KeyView& k);
  bool slotLive(const Slot& s) const;
  const Slot* findSlot(const Value& key) const;
  const Slot* findSlot(const KeyView& key) const;
  // Writes `v` over a live entry's value (moving from it only then); false when there is none.
  bool replaceLive(const KeyView& key, Value&& v);
  static bool isOwnKey(std::string_view name);
  void compact();

  bool weakKeys_;
  std::vector<Slot> slots_;
  std::unordered_map<Key, size_t, KeyHash, KeyEqual> index_;
  size_t dead_ = 0;
  size_t compactedSize_ = 0;  // slots kept by the last compaction
};

}  // namespace runtime
