#pragma once

#include <string>

#include "runtime/core/Object.h"
#include "signals/IOnceSignal.h"
#include "signals/ISlot.h"

namespace signals {

// The record of one listener: who to call, whether only once, its priority, whether it is enabled,
// and extra arguments appended to every call.
class Slot : public runtime::Object, public ISlot {
  RUNTIME_CLASS
 public:
  // The signal is held weakly: it owns its slots, and a slot that outlives it removes nothing.
  Slot(runtime::Ref<runtime::Function> listener, IOnceSignal* signal, bool once = false,
       int priority = 0);

  // Tests the listener and the signal once the most derived constructor has run.
  void initObject() override;

  void execute0() override;
  void execute1(const runtime::Value& value) override;
  void execute(std::span<const runtime::Value> valueObjects) override;
  const runtime::Ref<runtime::Function>& listener() const override { return listener_; }
  void setListener(runtime::Ref<runtime::Function> value) override;
  bool once() const override { return once_; }
  int priority() const override { return priority_; }
  std::string toString() const override;
  bool enabled() const override { return enabled_; }
  void setEnabled(bool value) override { enabled_ = value; }
  const runtime::Ref<runtime::Array>& params() const override { return params_; }
  void setParams(runtime::Ref<runtime::Array> value) override { params_ = std::move(value); }
  void remove() override;

 protected:
  virtual void verifyListener(const runtime::Ref<runtime::Function>& listener) const;

  runtime::WeakRef<IOnceSignal> signal_;
  bool enabled_ = true;
  runtime::Ref<runtime::Function> listener_;
  bool once_;
  int priority_;
  runtime::Ref<runtime::Array> params_;
};

}  // namespace signals
