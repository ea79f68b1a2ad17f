/*
 * Registers Iterator with the runtime as an interface without parents.
 */
#include "syslib/data/Iterator.h"

namespace syslib::data {

RUNTIME_DEFINE_CLASS(Iterator, "system.data::Iterator", c.interface())

}  // namespace syslib::data
