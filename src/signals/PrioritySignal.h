/*
 * Adds listeners with a chosen priority on top of Signal, keeping the slot list sorted as each one
 * is registered.
 */
#pragma once

#include "signals/IPrioritySignal.h"
#include "signals/Signal.h"

namespace signals {

// A signal whose listeners run by priority, highest first, equal priorities in order of addition.
class PrioritySignal : public Signal, public virtual IPrioritySignal {
  RUNTIME_CLASS
 public:
  explicit PrioritySignal(std::vector<runtime::Value> valueClasses = {})
      : Signal(std::move(valueClasses)) {}

  runtime::Ref<ISlot> addWithPriority(const runtime::Ref<runtime::Function>& listener,
                                      int priority = 0) override;
  runtime::Ref<ISlot> addOnceWithPriority(const runtime::Ref<runtime::Function>& listener,
                                          int priority = 0) override;

 protected:
  // Overridden so that add, inherited from Signal, also sorts its slot in, with priority 0; the
  // base version would not know of priorities.
  runtime::Ref<ISlot> registerListener(const runtime::Ref<runtime::Function>& listener,
                                       bool once = false) override;
  // Both public methods and registerListener end here, so an override changes all of them.
  virtual runtime::Ref<ISlot> registerListenerWithPriority(
      const runtime::Ref<runtime::Function>& listener, bool once = false, int priority = 0);
};

}  // namespace signals
