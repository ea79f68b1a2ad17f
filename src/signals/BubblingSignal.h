#pragma once

#include "signals/IEvent.h"
#include "signals/PrioritySignal.h"

namespace signals {

// A priority signal owned by a target. An event dispatched on it is stamped with the target and
// the signal, and when it bubbles, offered to every IBubbleEventHandler among the target's
// ancestors (read through their "parent" property) until one returns false.
class BubblingSignal : public PrioritySignal {
  RUNTIME_CLASS
 public:
  // The target is held weakly: it owns the signal.
  explicit BubblingSignal(const runtime::Ref<runtime::Object>& target = nullptr,
                          std::vector<runtime::Value> valueClasses = {});

  runtime::Ref<runtime::Object> target() const { return target_.lock(); }
  // A signal that changes hands loses every listener.
  void setTarget(const runtime::Ref<runtime::Object>& value);
  using PrioritySignal::dispatch;
  void dispatch(std::span<const runtime::Value> valueObjects) override;

 protected:
  runtime::WeakRef<runtime::Object> target_;

 private:
  void stamp(IEvent& event, const runtime::Ref<runtime::Object>& target);
  static void bubble(IEvent& event, const runtime::Ref<runtime::Object>& target);
};

}  // namespace signals
