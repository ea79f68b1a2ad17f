#pragma once

#include "signals/ISignal.h"
#include "signals/OnceSignal.h"

namespace signals {

// A signal with permanent listeners as well as one-time ones.
class Signal : public OnceSignal, public virtual ISignal {
  RUNTIME_CLASS
 public:
  explicit Signal(std::vector<runtime::Value> valueClasses = {})
      : OnceSignal(std::move(valueClasses)) {}

  runtime::Ref<ISlot> add(const runtime::Ref<runtime::Function>& listener) override;
};

}  // namespace signals
