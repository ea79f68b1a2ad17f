/*
 * Builds, copies and prints timer events, which add no data to the base Event, so type, bubbles
 * and cancelable are all that clone() passes on.
 */
#include "platform/events/TimerEvent.h"

namespace platform::events {

TimerEvent::TimerEvent(std::string type, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable) {}

runtime::Ref<Event> TimerEvent::clone() const {
  return runtime::make<TimerEvent>(type(), bubbles(), cancelable());
}

std::string TimerEvent::toString() const {
  return formatToString("TimerEvent", {"type", "bubbles", "cancelable", "eventPhase"});
}

RUNTIME_DEFINE_CLASS(TimerEvent, "platform.events::TimerEvent",
                     c.base<Event>().factory<std::string, bool, bool>())

}  // namespace platform::events
