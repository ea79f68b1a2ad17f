/*
 * Registers Set with the runtime as an interface extending Collection.
 */
#include "syslib/data/Set.h"

namespace syslib::data {

RUNTIME_DEFINE_CLASS(Set, "system.data::Set", c.interface().implements<Collection>())

}  // namespace syslib::data
