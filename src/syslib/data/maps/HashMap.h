#pragma once

#include "runtime/core/Dictionary.h"
#include "syslib/data/Map.h"

namespace syslib::data::maps {

// Map keyed by identity for objects and by text for everything else, with a count of the keys
// holding each value so that containsValue is one lookup. Both tables hold their keys weakly.
class HashMap : public runtime::Object, public virtual Map {
  RUNTIME_CLASS
 public:
  // Pairs keys[i] -> values[i] when both are arrays of the same non-zero length.
  HashMap(const runtime::Value& keys = runtime::undefined,
          const runtime::Value& values = runtime::undefined);

  bool containsKey(const runtime::Value& key) override;
  uint32_t size() override { return _size; }
  bool isEmpty() override { return _size == 0; }
  runtime::Value remove(const runtime::Value& o) override;
  void putAll(Map* m) override;
  void clear() override;
  runtime::Ref<runtime::Array> getValues() override;
  runtime::Value put(const runtime::Value& key, const runtime::Value& value) override;
  bool containsValue(const runtime::Value& value) override;
  runtime::Value clone() override;
  runtime::Value get(const runtime::Value& key) override;
  runtime::Ref<runtime::Array> getKeys() override;
  std::string toString() const override;
  runtime::Ref<Iterator> iterator() override;
  std::string toSource(int indent = 0) override;
  runtime::Ref<Iterator> keyIterator() override;

 private:
  runtime::Ref<runtime::Dictionary> _values;
  runtime::Ref<runtime::Dictionary> _keys;
  // Keys that are not objects go by their text; this keeps the key as it was put.
  runtime::Ref<runtime::Dictionary> keysAsPut_;
  uint32_t _size = 0;
};

}  // namespace syslib::data::maps
