#pragma once

#include "runtime/core/ClassInfo.h"

namespace syslib::reflection {

// Conversion and subtype questions about one value.
class TypeInfo {
  RUNTIME_INTERFACE
 public:
  virtual ~TypeInfo() = default;
  virtual bool canConvertTo(const runtime::ClassInfo& c) = 0;
  virtual bool isSubtypeOf(const runtime::ClassInfo& c) = 0;
};

}  // namespace syslib::reflection
