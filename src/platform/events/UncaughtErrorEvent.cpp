/*
 * Wraps a runtime Value in an error event. The value sits in error_ beside the inherited
 * ErrorEvent data; clone() passes it on to the copy, and the registered property gives read access
 * to it.
 */
#include "platform/events/UncaughtErrorEvent.h"

namespace platform::events {

// ErrorEvent's text and errorID are left at their defaults; toString() lists error instead of
// them.
UncaughtErrorEvent::UncaughtErrorEvent(std::string type, bool bubbles, bool cancelable,
                                       runtime::Value error)
    : ErrorEvent(std::move(type), bubbles, cancelable), error_(std::move(error)) {}

runtime::Ref<Event> UncaughtErrorEvent::clone() const {
  return runtime::make<UncaughtErrorEvent>(type(), bubbles(), cancelable(), error_);
}

std::string UncaughtErrorEvent::toString() const {
  return formatToString("UncaughtErrorEvent",
                        {"type", "bubbles", "cancelable", "eventPhase", "error"});
}

RUNTIME_DEFINE_CLASS(UncaughtErrorEvent, "platform.events::UncaughtErrorEvent",
                     c.base<ErrorEvent>()
                         .factory<std::string, bool, bool, runtime::Value>()
                         .accessor("error", &UncaughtErrorEvent::error))

}  // namespace platform::events
