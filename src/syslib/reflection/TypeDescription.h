#pragma once

#include "runtime/formats/XML.h"

namespace syslib::reflection {

// The XML type description of a value, built from the runtime's class information: root
// attributes name, base, isDynamic, isFinal, isStatic; extendsClass, implementsInterface,
// variable, constant, accessor and method children; for a class object, its statics at the root
// and the instance members inside a factory element.
class TypeDescription {
 public:
  static runtime::Ref<runtime::XML> of(const runtime::Value& v);
};

}  // namespace syslib::reflection
