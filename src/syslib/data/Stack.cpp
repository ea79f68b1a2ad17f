/*
 * Registers Stack with the runtime as an interface that can be cloned, iterated and serialized.
 */
#include "syslib/data/Stack.h"

namespace syslib::data {

RUNTIME_DEFINE_CLASS(Stack, "system.data::Stack",
                     c.interface()
                         .implements<::syslib::Cloneable>()
                         .implements<Iterable>()
                         .implements<::syslib::Serializable>())

}  // namespace syslib::data
