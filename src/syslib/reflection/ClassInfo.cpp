/*
 * Registers the ClassInfo interface with the runtime as an extension of TypeInfo.
 */
#include "syslib/reflection/ClassInfo.h"

namespace syslib::reflection {

RUNTIME_DEFINE_CLASS(ClassInfo, "system.reflection::ClassInfo",
                     c.interface().implements<TypeInfo>())

}  // namespace syslib::reflection
