/*
 * Registers Equatable with the runtime as an interface, without a factory.
 */
#include "syslib/Equatable.h"

namespace syslib {

RUNTIME_DEFINE_CLASS(Equatable, "system::Equatable", c.interface())

}  // namespace syslib
