/*
 * Registers Evaluable with the runtime as an interface, without a factory.
 */
#include "syslib/evaluators/Evaluable.h"

namespace syslib::evaluators {

RUNTIME_DEFINE_CLASS(Evaluable, "system.evaluators::Evaluable", c.interface())

}  // namespace syslib::evaluators
