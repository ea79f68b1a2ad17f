#pragma once

#include "runtime/core/ClassInfo.h"
#include "signals/IEvent.h"

namespace signals {

// An ancestor that is offered bubbling events; false stops the event's travel.
class IBubbleEventHandler {
  RUNTIME_INTERFACE
 public:
  virtual ~IBubbleEventHandler() = default;

  virtual bool onEventBubbled(const runtime::Ref<IEvent>& event) = 0;
};

}  // namespace signals
