/*
 * Registers the Writeable interface with the runtime under its system.io name.
 */
#include "syslib/io/Writeable.h"

namespace syslib::io {

RUNTIME_DEFINE_CLASS(Writeable, "system.io::Writeable", c.interface())

}  // namespace syslib::io
