/*
 * Registers the Formattable interface with the runtime under its system.formatters name.
 */
#include "syslib/formatters/Formattable.h"

namespace syslib::formatters {

RUNTIME_DEFINE_CLASS(Formattable, "system.formatters::Formattable", c.interface())

}  // namespace syslib::formatters
