/*
 * Registers the TypeInfo interface and its script name with the runtime.
 */
#include "syslib/reflection/TypeInfo.h"

namespace syslib::reflection {

RUNTIME_DEFINE_CLASS(TypeInfo, "system.reflection::TypeInfo", c.interface())

}  // namespace syslib::reflection
