/*
 * Registers Serializer with the runtime as an interface, without a factory.
 */
#include "syslib/Serializer.h"

namespace syslib {

RUNTIME_DEFINE_CLASS(Serializer, "system::Serializer", c.interface())

}  // namespace syslib
