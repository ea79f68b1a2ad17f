/*
 * Registers Serializable with the runtime as an interface, without a factory.
 */
#include "syslib/Serializable.h"

namespace syslib {

RUNTIME_DEFINE_CLASS(Serializable, "system::Serializable", c.interface())

}  // namespace syslib
