/*
 * Registers ListIterator with the runtime as an interface extending OrderedIterator.
 */
#include "syslib/data/ListIterator.h"

namespace syslib::data {

RUNTIME_DEFINE_CLASS(ListIterator, "system.data::ListIterator",
                     c.interface().implements<OrderedIterator>())

}  // namespace syslib::data
