/*
 * Registers EnterFrameEvent on top of Event and exposes passedTime through a getter alone.
 */
#include "engine/events/EnterFrameEvent.h"

namespace engine::events {

RUNTIME_DEFINE_CLASS(EnterFrameEvent, "engine.events::EnterFrameEvent",
                     c.base<Event>().accessor("passedTime", &EnterFrameEvent::passedTime))

}  // namespace engine::events
