/*
 * Registers the Readable interface with the runtime under its system.io name.
 */
#include "syslib/io/Readable.h"

namespace syslib::io {

RUNTIME_DEFINE_CLASS(Readable, "system.io::Readable", c.interface())

}  // namespace syslib::io
