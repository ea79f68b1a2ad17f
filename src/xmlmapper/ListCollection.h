#pragma once

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"

namespace xmlmapper {

// The UI framework's list collection (known to XML as "ArrayCollection"): a list over an array,
// grown item by item. Distinct from the system library's collection of the same name.
class ListCollection : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit ListCollection(runtime::Ref<runtime::Array> source = nullptr)
      : _source(source ? source : runtime::make<runtime::Array>()) {}

  void addItem(const runtime::Value& item) { _source->push(item); }
  runtime::Value getItemAt(uint32_t index) const { return _source->get(index); }
  uint32_t length() const { return _source->length(); }
  const runtime::Ref<runtime::Array>& source() const { return _source; }

 private:
  runtime::Ref<runtime::Array> _source;
};

}  // namespace xmlmapper
