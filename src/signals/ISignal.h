#pragma once

#include "signals/IOnceSignal.h"

namespace signals {

// A signal that also takes permanent listeners.
class ISignal : public virtual IOnceSignal {
  RUNTIME_INTERFACE
 public:
  virtual runtime::Ref<ISlot> add(const runtime::Ref<runtime::Function>& listener) = 0;
};

}  // namespace signals
