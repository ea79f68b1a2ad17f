/*
 * Runs one listener for a signal and takes itself off that signal when needed. The execute
 * variants meet in execute, which tests enabled_, removes a one-time slot and then makes the call.
 * Removal goes back through the weak signal reference.
 */
#include "signals/Slot.h"

#include <vector>

#include "runtime/core/Error.h"

namespace signals {

using runtime::Value;

RUNTIME_DEFINE_CLASS(Slot, "signals::Slot", c.base<runtime::Object>().implements<ISlot>())

Slot::Slot(runtime::Ref<runtime::Function> listener, IOnceSignal* signal, bool once, int priority)
    : signal_(signal), listener_(std::move(listener)), once_(once), priority_(priority) {}

void Slot::initObject() {
  verifyListener(listener_);
}

void Slot::verifyListener(const runtime::Ref<runtime::Function>& listener) const {
  if (!listener) runtime::raise<runtime::ArgumentError>("Given listener is null.");
  if (signal_.expired())
    runtime::raise<runtime::Error>("Internal signal reference has not been set yet.");
}

void Slot::setListener(runtime::Ref<runtime::Function> value) {
  if (!value)
    runtime::raise<runtime::ArgumentError>(
        "Given listener is null.\nDid you want to set enabled to false instead?");
  // Both tests run before the assignment, so a refused value leaves the old listener in place.
  verifyListener(value);
  listener_ = std::move(value);
}

void Slot::execute0() {
  execute({});
}

void Slot::execute1(const Value& value) {
  // The span points at the caller's value without copying it, so it is valid only during this
  // call.
  execute(std::span<const Value>(&value, 1));
}

void Slot::execute(std::span<const Value> valueObjects) {
  // Tested before once_, so a disabled one-time slot stays registered.
  if (!enabled_) return;
  // A once slot leaves before the call, so a dispatch the listener starts does not reach it.
  if (once_) remove();
  if (!params_ || params_->length() == 0) {
    listener_->call(valueObjects);
    return;
  }
  // Params follow the dispatched values: values (a, b) with params [c] call the listener with (a,
  // b, c).
  std::vector<Value> args(valueObjects.begin(), valueObjects.end());
  for (uint32_t i = 0; i < params_->length(); ++i) args.push_back(params_->get(i));
  listener_->call(args);
}

void Slot::remove() {
  // The signal is asked by listener, not by slot, so the listener held now counts.
  if (auto signal = signal_.lock()) signal->remove(listener_);
}

std::string Slot::toString() const {
  auto flag = [](bool b) { return b ? "true" : "false"; };
  return "[Slot listener: " + listener_->toString() + ", once: " + flag(once_) +
         ", priority: " + std::to_string(priority_) + ", enabled: " + flag(enabled_) + "]";
}

}  // namespace signals
