/*
 * Gives IOnceSignal its runtime class entry, marked as an interface.
 */
#include "signals/IOnceSignal.h"

namespace signals {
RUNTIME_DEFINE_CLASS(IOnceSignal, "signals::IOnceSignal", c.interface())
}  // namespace signals
