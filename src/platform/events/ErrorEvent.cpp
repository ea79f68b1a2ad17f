/*
 * Adds a message and a number to the base event and carries both through cloning and text output,
 * which looks them up by their registered property names.
 */
#include "platform/events/ErrorEvent.h"

namespace platform::events {

ErrorEvent::ErrorEvent(std::string type, bool bubbles, bool cancelable, std::string text,
                       int errorID)
    : Event(std::move(type), bubbles, cancelable), text_(std::move(text)), errorID_(errorID) {}

runtime::Ref<Event> ErrorEvent::clone() const {
  // Reads the current `text_`, so a message replaced through `setText` survives when the
  // dispatcher clones the event for another dispatch.
  return runtime::make<ErrorEvent>(type(), bubbles(), cancelable(), text_, errorID_);
}

std::string ErrorEvent::toString() const {
  return formatToString("ErrorEvent",
                        {"type", "bubbles", "cancelable", "eventPhase", "text", "errorID"});
}

RUNTIME_DEFINE_CLASS(ErrorEvent, "platform.events::ErrorEvent",
                     c.base<Event>()
                         .factory<std::string, bool, bool, std::string, int>()
                         .accessor("text", &ErrorEvent::text, &ErrorEvent::setText)
                         .accessor("errorID", &ErrorEvent::errorID))

}  // namespace platform::events
