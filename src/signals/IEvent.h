#pragma once

#include "runtime/core/ClassInfo.h"
#include "signals/IPrioritySignal.h"

namespace signals {

// An event object that a bubbling signal stamps and carries up its target's parents.
class IEvent {
  RUNTIME_INTERFACE
 public:
  virtual ~IEvent() = default;

  // Null until the event is dispatched; a set target marks it as dispatched before.
  virtual runtime::Ref<runtime::Object> target() const = 0;
  virtual void setTarget(runtime::Ref<runtime::Object> value) = 0;
  virtual runtime::Ref<runtime::Object> currentTarget() const = 0;
  virtual void setCurrentTarget(runtime::Ref<runtime::Object> value) = 0;
  virtual runtime::Ref<IPrioritySignal> signal() const = 0;
  virtual void setSignal(runtime::Ref<IPrioritySignal> value) = 0;
  virtual bool bubbles() const = 0;
  virtual void setBubbles(bool value) = 0;
  virtual runtime::Ref<IEvent> clone() const = 0;
};

}  // namespace signals
