#pragma once

#include "signals/ISignal.h"

namespace signals {

// A signal whose listeners run by priority, highest first.
class IPrioritySignal : public virtual ISignal {
  RUNTIME_INTERFACE
 public:
  virtual runtime::Ref<ISlot> addWithPriority(const runtime::Ref<runtime::Function>& listener,
                                              int priority = 0) = 0;
  virtual runtime::Ref<ISlot> addOnceWithPriority(const runtime::Ref<runtime::Function>& listener,
                                                  int priority = 0) = 0;
};

}  // namespace signals
