#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "runtime/core/DynamicObject.h"
#include "runtime/core/Value.h"

namespace runtime {

// The script's Array: a dense list that may hold holes (indices never assigned).
class Array : public Object {
 public:
  Array() = default;
  Array(std::initializer_list<Value> items);
  explicit Array(std::vector<Value> items);

  uint32_t length() const { return static_cast<uint32_t>(items_.size()); }
  // Shortens or extends with holes.
  void setLength(uint32_t n);
  // Undefined for a hole or an index past the end.
  Value get(uint32_t i) const;
  // Extends with holes when `i` is past the end.
  void set(uint32_t i, Value v);
  bool hasIndex(uint32_t i) const { return i < items_.size() && !isHole(i); }

  uint32_t push(Value v);
  Value pop();
  Value shift();
  uint32_t unshift(Value v);
  // Removes `deleteCount` items at `start` (negative counts from the end) and inserts `insert`.
  Ref<Array> splice(double start, double deleteCount, std::span<const Value> insert = {});
  Ref<Array> slice(double start = 0, double end = 4294967295.0) const;
  Ref<Array> concat(std::span<const Value> more) const;
  // Strict-equality search; -1 when absent.
  int indexOf(const Value& v, int fromIndex = 0) const;
  int lastIndexOf(const Value& v) const;
  std::string join(std::string_view separator = ",") const;
  void reverse();
  // Stable sort; without a comparator items compare as strings, undefined last.
  void sort(const std::function<double(const Value&, const Value&)>& compare = nullptr);

  const std::vector<Value>& items() const { return items_; }
  // Properties whose names are not indices (arrays are dynamic), in the order they were set.
  const DynamicObject::Entries& namedProperties() const;

  Value getProperty(std::string_view name) override;
  void setProperty(std::string_view name, const Value& value) override;
  bool hasProperty(std::string_view name) const override;
  bool deleteProperty(std::string_view name) override;
  std::string toString() const override { return join(","); }
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClassInfo();

  // The index a property name denotes, or -1.
  static int64_t indexOfName(std::string_view name);

 private:
  bool isHole(uint32_t i) const { return !holes_.empty() && holes_[i]; }
  void markHoles(uint32_t from, uint32_t to);
  uint32_t clampIndex(double rel) const;

  std::vector<Value> items_;
  std::vector<bool> holes_;   // empty while the array is dense
  Ref<DynamicObject> named_;  // made when the first named property is set
};

}  // namespace runtime
