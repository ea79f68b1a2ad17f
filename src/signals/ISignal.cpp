/*
 * Registers ISignal as an interface that extends IOnceSignal.
 */
#include "signals/ISignal.h"

namespace signals {
RUNTIME_DEFINE_CLASS(ISignal, "signals::ISignal", c.interface().implements<IOnceSignal>())
}  // namespace signals
