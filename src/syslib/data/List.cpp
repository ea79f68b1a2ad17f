/*
 * Registers List with the runtime as an interface extending Collection.
 */
#include "syslib/data/List.h"

namespace syslib::data {

RUNTIME_DEFINE_CLASS(List, "system.data::List", c.interface().implements<Collection>())

}  // namespace syslib::data
