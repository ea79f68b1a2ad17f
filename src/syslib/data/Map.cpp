/*
 * Registers Map with the runtime as an interface, with the same three parents as Collection.
 */
#include "syslib/data/Map.h"

namespace syslib::data {

RUNTIME_DEFINE_CLASS(Map, "system.data::Map",
                     c.interface()
                         .implements<::syslib::Cloneable>()
                         .implements<Iterable>()
                         .implements<::syslib::Serializable>())

}  // namespace syslib::data
