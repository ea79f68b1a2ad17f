/*
 * Builds, copies and prints I/O error events, and registers the class with the runtime as a
 * subclass of ErrorEvent. The class has no fields of its own: text and errorID are handed to
 * ErrorEvent and read back through its getters.
 */
#include "platform/events/IOErrorEvent.h"

namespace platform::events {

IOErrorEvent::IOErrorEvent(std::string type, bool bubbles, bool cancelable, std::string text,
                           int errorID)
    : ErrorEvent(std::move(type), bubbles, cancelable, std::move(text), errorID) {}

runtime::Ref<Event> IOErrorEvent::clone() const {
  return runtime::make<IOErrorEvent>(type(), bubbles(), cancelable(), text(), errorID());
}

std::string IOErrorEvent::toString() const {
  return formatToString("IOErrorEvent",
                        {"type", "bubbles", "cancelable", "eventPhase", "text", "errorID"});
}

RUNTIME_DEFINE_CLASS(IOErrorEvent, "platform.events::IOErrorEvent",
                     c.base<ErrorEvent>().factory<std::string, bool, bool, std::string, int>())

}  // namespace platform::events
