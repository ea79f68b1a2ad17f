#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Value.h"

namespace runtime {

// A plain `{...}` object: own properties in insertion order.
class DynamicObject : public Object {
 public:
  using Entry = std::pair<std::string, Value>;

  DynamicObject() = default;
  DynamicObject(std::initializer_list<Entry> entries);

  // Undefined when absent.
  Value get(std::string_view name) const;
  void set(std::string_view name, Value v);
  bool has(std::string_view name) const { return find(name) != nullptr; }
  bool remove(std::string_view name);
  size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }

  Value getProperty(std::string_view name) override { return get(name); }
  void setProperty(std::string_view name, const Value& value) override { set(name, value); }
  bool hasProperty(std::string_view name) const override { return has(name); }
  bool deleteProperty(std::string_view name) override { return remove(name); }
  std::string toString() const override { return "[object Object]"; }
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClassInfo();

 private:
  const Value* find(std::string_view name) const;
  std::vector<Entry> entries_;
};

// `vars({{"x", 10}, {"onComplete", f}})`
inline Ref<DynamicObject> vars(std::initializer_list<DynamicObject::Entry> entries) {
  return make<DynamicObject>(entries);
}

}  // namespace runtime
