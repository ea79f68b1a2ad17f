/*
 * Registers Console with the runtime as an interface that implements Readable and Writeable.
 */
#include "syslib/terminals/Console.h"

namespace syslib::terminals {

RUNTIME_DEFINE_CLASS(Console, "system.terminals::Console",
                     c.interface().implements<io::Readable>().implements<io::Writeable>())

}  // namespace syslib::terminals
