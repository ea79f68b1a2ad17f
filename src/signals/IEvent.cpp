/*
 * Registers IEvent with the runtime class system as an interface.
 */
#include "signals/IEvent.h"

namespace signals {
RUNTIME_DEFINE_CLASS(IEvent, "signals::IEvent", c.interface())
}  // namespace signals
