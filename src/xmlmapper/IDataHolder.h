#pragma once

#include "runtime/core/Array.h"

namespace xmlmapper {

// A key-value store carried along one walk.
class IDataHolder : public runtime::Object {
 public:
  virtual runtime::Value get(const runtime::Value& key) = 0;
  virtual void put(const runtime::Value& key, const runtime::Value& value) = 0;
  // The keys in the order they were first put.
  virtual runtime::Ref<runtime::Array> keys() = 0;
};

}  // namespace xmlmapper
