/*
 * Registers IPrioritySignal as an interface that extends ISignal.
 */
#include "signals/IPrioritySignal.h"

namespace signals {
RUNTIME_DEFINE_CLASS(IPrioritySignal, "signals::IPrioritySignal",
                     c.interface().implements<ISignal>())
}  // namespace signals
