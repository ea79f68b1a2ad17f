/*
 * Registers Cloneable with the runtime as an interface named system::Cloneable.
 */
#include "syslib/Cloneable.h"

namespace syslib {

RUNTIME_DEFINE_CLASS(Cloneable, "system::Cloneable", c.interface())

}  // namespace syslib
