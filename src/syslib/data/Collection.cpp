/*
 * Registers Collection with the runtime as an interface, repeating the three bases of its C++
 * declaration.
 */
#include "syslib/data/Collection.h"

namespace syslib::data {

RUNTIME_DEFINE_CLASS(Collection, "system.data::Collection",
                     c.interface()
                         .implements<::syslib::Cloneable>()
                         .implements<Iterable>()
                         .implements<::syslib::Serializable>())

}  // namespace syslib::data
