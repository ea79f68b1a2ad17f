#pragma once

#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Value.h"

namespace syslib {

// ECMAScript literal text of values, as the library's toSource forms write it.
class SourceText {
 public:
  static std::string of(const runtime::Value& v);
  // "[" + the elements' literals joined by "," + "]".
  static std::string ofArray(const runtime::Array& a);
  // "{" + name:literal pairs joined by "," + "}".
  static std::string ofObject(const runtime::DynamicObject& o);
  static std::string quote(const std::string& s);
};

}  // namespace syslib
