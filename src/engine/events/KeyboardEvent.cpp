/*
 * Registers KeyboardEvent as a runtime class derived from Event. The key and modifier values are
 * exposed through getters without setters, so of the members listed here preventDefault alone
 * changes the event, and isDefaultPrevented reports it.
 */
#include "engine/events/KeyboardEvent.h"

namespace engine::events {

RUNTIME_DEFINE_CLASS(KeyboardEvent, "engine.events::KeyboardEvent",
                     c.base<Event>()
                         .accessor("charCode", &KeyboardEvent::charCode)
                         .accessor("keyCode", &KeyboardEvent::keyCode)
                         .accessor("keyLocation", &KeyboardEvent::keyLocation)
                         .accessor("altKey", &KeyboardEvent::altKey)
                         .accessor("ctrlKey", &KeyboardEvent::ctrlKey)
                         .accessor("shiftKey", &KeyboardEvent::shiftKey)
                         .method("preventDefault", &KeyboardEvent::preventDefault)
                         .method("isDefaultPrevented", &KeyboardEvent::isDefaultPrevented))

}  // namespace engine::events
