#include "syslib/reflection/BasicTypeInfo.h"

#include "runtime/core/Reflect.h"

namespace syslib::reflection {

// The runtime's `as` gives the value itself exactly when `is` holds, so both answer alike.
bool BasicTypeInfo::canConvertTo(const runtime::ClassInfo& c) {
  return runtime::isInstance(type, c);
}

bool BasicTypeInfo::isSubtypeOf(const runtime::ClassInfo& c) {
  return runtime::isInstance(type, c);
}

RUNTIME_DEFINE_CLASS(BasicTypeInfo, "system.reflection::_TypeInfo",
                     c.base<runtime::Object>().implements<TypeInfo>())

}  // namespace syslib::reflection
