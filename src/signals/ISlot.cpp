/*
 * Defines the runtime class entry for ISlot as an interface.
 */
#include "signals/ISlot.h"

namespace signals {
RUNTIME_DEFINE_CLASS(ISlot, "signals::ISlot", c.interface())
}  // namespace signals
