/*
 * Every way of adding a listener ends in registerListenerWithPriority, which asks the inherited
 * registrationPossible first and then replaces slots_ by a list that has the new slot in its
 * place.
 */
#include "signals/PrioritySignal.h"

#include "signals/Slot.h"

namespace signals {

using runtime::Function;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(PrioritySignal, "signals::PrioritySignal",
                     c.base<Signal>().implements<IPrioritySignal>())

Ref<ISlot> PrioritySignal::addWithPriority(const Ref<Function>& listener, int priority) {
  return registerListenerWithPriority(listener, false, priority);
}

Ref<ISlot> PrioritySignal::addOnceWithPriority(const Ref<Function>& listener, int priority) {
  return registerListenerWithPriority(listener, true, priority);
}

Ref<ISlot> PrioritySignal::registerListener(const Ref<Function>& listener, bool once) {
  return registerListenerWithPriority(listener, once, 0);
}

// With priorities 5 and 0 held, a new 3 goes between them and a new 0 goes last.
Ref<ISlot> PrioritySignal::registerListenerWithPriority(const Ref<Function>& listener, bool once,
                                                        int priority) {
  // An existing slot keeps its priority.
  if (!registrationPossible(listener, once)) return slots_->find(listener);
  Ref<ISlot> slot = runtime::make<Slot>(listener, this, once, priority);
  // insertWithPriority leaves the old list as it was, so without this assignment the slot would
  // never be called.
  slots_ = slots_->insertWithPriority(slot);
  return slot;
}

}  // namespace signals
