/*
 * Registers Comparator with the runtime as an interface named system::Comparator.
 */
#include "syslib/Comparator.h"

namespace syslib {

RUNTIME_DEFINE_CLASS(Comparator, "system::Comparator", c.interface())

}  // namespace syslib
