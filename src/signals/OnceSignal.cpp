/*
 * Keeps a list of listener slots and a list of value classes, and checks dispatched values against
 * those classes before running the slots. Adding and removing replace slots_ with the list the
 * operation returns, while a running dispatch holds on to the one it started with. Subclasses can
 * reuse the checking and running steps separately, as a dispatch that does more in between needs.
 */
#include "signals/OnceSignal.h"

#include <string>

#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "signals/Slot.h"

namespace signals {

using runtime::Array;
using runtime::ClassInfo;
using runtime::Ref;
using runtime::Value;

RUNTIME_DEFINE_CLASS(OnceSignal, "signals::OnceSignal",
                     c.base<runtime::Object>().implements<IOnceSignal>())

OnceSignal::OnceSignal(std::vector<Value> valueClasses) {
  // A single Array argument is taken as the class list itself; otherwise the arguments become the
  // list.
  if (valueClasses.size() == 1) valueClasses_ = valueClasses.front().asRef<Array>();
  if (!valueClasses_) valueClasses_ = runtime::make<Array>(std::move(valueClasses));
}

void OnceSignal::initObject() {
  // Replaces the list taken by the constructor with a checked copy.
  setValueClasses(valueClasses_);
}

void OnceSignal::setValueClasses(const Ref<Array>& value) {
  auto copy = runtime::make<Array>();
  if (value)
    for (uint32_t i = 0; i < value->length(); ++i) copy->push(value->get(i));
  // The copy is kept even when a test below fails.
  valueClasses_ = copy;
  // Runs from the end, so with bad items at 0 and 2 the error names index 2. The decrement inside
  // the test keeps the unsigned index from wrapping at zero.
  for (uint32_t i = valueClasses_->length(); i-- > 0;) {
    Value element = valueClasses_->get(i);
    if (element.as<ClassInfo>()) continue;
    runtime::raise<runtime::ArgumentError>("Invalid valueClasses argument: item at index " +
                                           std::to_string(i) + " should be a Class but was:<" +
                                           element.toString() + ">." +
                                           runtime::getQualifiedClassName(element));
  }
}

Ref<ISlot> OnceSignal::addOnce(const Ref<runtime::Function>& listener) {
  return registerListener(listener, true);
}

Ref<ISlot> OnceSignal::remove(const Ref<runtime::Function>& listener) {
  // Null is returned, and the list left alone, when the listener is not registered.
  Ref<ISlot> slot = slots_->find(listener);
  if (slot) slots_ = slots_->filterNot(listener);
  return slot;
}

Ref<ISlot> OnceSignal::registerListener(const Ref<runtime::Function>& listener, bool once) {
  // Adding the same listener again in the same way returns its existing slot and does not add a
  // second.
  if (!registrationPossible(listener, once)) return slots_->find(listener);
  Ref<ISlot> slot = runtime::make<Slot>(listener, this, once);
  // Dispatch walks from the head, so in this class the newest listener runs first.
  slots_ = slots_->prepend(slot);
  return slot;
}

// True for a new listener, false for a repeat of the same kind; a repeat of the other kind raises.
bool OnceSignal::registrationPossible(const Ref<runtime::Function>& listener, bool once) {
  Ref<ISlot> existing = slots_->find(listener);
  if (!existing) return true;
  if (existing->once() == once) return false;
  runtime::raise<runtime::IllegalOperationError>(
      "You cannot addOnce() then add() the same listener without removing the relationship "
      "first.");
}

void OnceSignal::dispatch(std::span<const Value> valueObjects) {
  verifyValues(valueObjects);
  executeSlots(valueObjects);
}

void OnceSignal::verifyValues(std::span<const Value> valueObjects) const {
  uint32_t n = valueClasses_->length();
  // Extra values are allowed: with two classes, three values pass and the third goes unchecked,
  // while one value raises.
  if (valueObjects.size() < n)
    runtime::raise<runtime::ArgumentError>("Incorrect number of arguments. Expected at least " +
                                           std::to_string(n) + " but received " +
                                           std::to_string(valueObjects.size()) + ".");
  for (uint32_t i = 0; i < n; ++i) {
    const Value& value = valueObjects[i];
    // Null is accepted for any class.
    if (value.isNull()) continue;
    Value classValue = valueClasses_->get(i);
    // The stored array is handed out, so a caller may have put a non-class into it since.
    const ClassInfo* c = classValue.as<ClassInfo>();
    if (!c)
      runtime::raise<runtime::TypeError>("The right-hand side of operator must be a class.", 1041);
    if (runtime::isInstance(value, *c)) continue;
    runtime::raise<runtime::ArgumentError>("Value object <" + value.toString() +
                                           "> is not an instance of <" + classValue.toString() +
                                           ">.");
  }
}

void OnceSignal::executeSlots(std::span<const Value> valueObjects) {
  // Under a collector the signal would live through its own dispatch; a listener may drop the
  // last outside reference.
  Ref<OnceSignal> keepAlive(this);
  // A listener that adds or removes others reassigns slots_; this reference keeps the walk on the
  // list it began with.
  Ref<SlotList> list = slots_;
  for (const SlotList* p = list.get(); p->nonEmpty; p = p->tail.get())
    p->head->execute(valueObjects);
}

}  // namespace signals
