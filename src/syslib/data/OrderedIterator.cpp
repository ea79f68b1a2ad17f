/*
 * Registers OrderedIterator with the runtime as an interface extending Iterator.
 */
#include "syslib/data/OrderedIterator.h"

namespace syslib::data {

RUNTIME_DEFINE_CLASS(OrderedIterator, "system.data::OrderedIterator",
                     c.interface().implements<Iterator>())

}  // namespace syslib::data
