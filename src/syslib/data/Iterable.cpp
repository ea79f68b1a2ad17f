/*
 * Registers Iterable with the runtime as an interface without parents.
 */
#include "syslib/data/Iterable.h"

namespace syslib::data {

RUNTIME_DEFINE_CLASS(Iterable, "system.data::Iterable", c.interface())

}  // namespace syslib::data
