/*
 * Holds two byte counts that can be changed after construction, from C++ or through the registered
 * read-write properties. clone() and the getters therefore give the current values, not those
 * first passed in.
 */
#include "platform/events/ProgressEvent.h"

namespace platform::events {

ProgressEvent::ProgressEvent(std::string type, bool bubbles, bool cancelable, double bytesLoaded,
                             double bytesTotal)
    : Event(std::move(type), bubbles, cancelable),
      bytesLoaded_(bytesLoaded),
      bytesTotal_(bytesTotal) {}

// After setBytesLoaded(50) on an event built with 0 of 200, the clone holds 50 of 200.
runtime::Ref<Event> ProgressEvent::clone() const {
  return runtime::make<ProgressEvent>(type(), bubbles(), cancelable(), bytesLoaded_, bytesTotal_);
}

std::string ProgressEvent::toString() const {
  return formatToString("ProgressEvent", {"type", "bubbles", "cancelable", "eventPhase",
                                          "bytesLoaded", "bytesTotal"});
}

RUNTIME_DEFINE_CLASS(ProgressEvent, "platform.events::ProgressEvent",
                     c.base<Event>()
                         .factory<std::string, bool, bool, double, double>()
                         .accessor("bytesLoaded", &ProgressEvent::bytesLoaded,
                                   &ProgressEvent::setBytesLoaded)
                         .accessor("bytesTotal", &ProgressEvent::bytesTotal,
                                   &ProgressEvent::setBytesTotal))

}  // namespace platform::events
