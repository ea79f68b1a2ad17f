/*
 * Dispatches to its own listeners first, then carries a bubbling event up the target's "parent"
 * chain. The values are verified before the event is touched, so a failed check leaves it
 * unstamped. A first value that is not an event gets a plain dispatch.
 */
#include "signals/BubblingSignal.h"

#include "runtime/core/Reflect.h"
#include "signals/IBubbleEventHandler.h"

namespace signals {

using runtime::Object;
using runtime::Ref;
using runtime::Value;

RUNTIME_DEFINE_CLASS(BubblingSignal, "signals::BubblingSignal", c.base<PrioritySignal>())

BubblingSignal::BubblingSignal(const Ref<Object>& target, std::vector<Value> valueClasses)
    : PrioritySignal(std::move(valueClasses)), target_(target) {}

void BubblingSignal::setTarget(const Ref<Object>& value) {
  // Setting the same target again keeps the listeners.
  if (target_.get() == value.get()) return;
  removeAll();
  target_ = runtime::WeakRef<Object>(value);
}

void BubblingSignal::dispatch(std::span<const Value> valueObjects) {
  verifyValues(valueObjects);
  IEvent* event = valueObjects.empty() ? nullptr : valueObjects.front().as<IEvent>();
  if (!event) {
    executeSlots(valueObjects);
    return;
  }
  // The strong reference keeps the target alive while listeners run.
  Ref<Object> target = target_.lock();
  // Declared outside the block below because the span and the raw event pointer go on using its
  // contents afterwards.
  std::vector<Value> withClone;
  if (event->target()) {
    // Dispatched before: the original keeps its stamps and a clone travels instead.
    Ref<IEvent> clone = event->clone();
    withClone.assign(valueObjects.begin(), valueObjects.end());
    withClone.front() = runtime::toValue(clone);
    valueObjects = withClone;
    event = &*clone;
  }
  stamp(*event, target);
  executeSlots(valueObjects);
  // Read after the listeners have run, so one of them can still switch bubbling off.
  if (event->bubbles()) bubble(*event, target);
}

void BubblingSignal::stamp(IEvent& event, const Ref<Object>& target) {
  event.setTarget(target);
  event.setCurrentTarget(target);
  event.setSignal(Ref<IPrioritySignal>(this));
}

void BubblingSignal::bubble(IEvent& event, const Ref<Object>& target) {
  // The target itself is not offered the event: its listeners are the signal's.
  Value current(target);
  // Ancestors that are not handlers are passed over and the climb goes on; a null parent ends it.
  while (!current.isNullish() && runtime::hasProperty(current, "parent")) {
    current = runtime::getProperty(current, "parent");
    auto* handler = current.as<IBubbleEventHandler>();
    if (!handler) continue;
    event.setCurrentTarget(current.asObject());
    if (!handler->onEventBubbled(Ref<IEvent>(&event))) return;
  }
}

}  // namespace signals
