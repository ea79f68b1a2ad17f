/*
 * Adds permanent listeners through the virtual registerListener, so a subclass decides where they
 * go.
 */
#include "signals/Signal.h"

namespace signals {

RUNTIME_DEFINE_CLASS(Signal, "signals::Signal", c.base<OnceSignal>().implements<ISignal>())

runtime::Ref<ISlot> Signal::add(const runtime::Ref<runtime::Function>& listener) {
  return registerListener(listener, false);
}

}  // namespace signals
