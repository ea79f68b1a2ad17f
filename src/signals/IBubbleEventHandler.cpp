/*
 * Defines the runtime class entry for IBubbleEventHandler as an interface.
 */
#include "signals/IBubbleEventHandler.h"

namespace signals {
RUNTIME_DEFINE_CLASS(IBubbleEventHandler, "signals::IBubbleEventHandler", c.interface())
}  // namespace signals
