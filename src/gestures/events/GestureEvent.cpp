/*
 * Builds, copies and prints the event that reports a gesture's move between states, and registers
 * both states as properties readable by name.
 */
#include "gestures/events/GestureEvent.h"

namespace gestures::events {

GestureEvent::GestureEvent(std::string type, core::GestureState* newState,
                           core::GestureState* oldState)
    : Event(std::move(type), false, false), newState_(newState), oldState_(oldState) {}

// Overridden so that a copy carries both states along with the type.
runtime::Ref<platform::events::Event> GestureEvent::clone() const {
  return runtime::make<GestureEvent>(type(), newState_.get(), oldState_.get());
}

std::string GestureEvent::toString() const {
  // Lists the old state first, the reverse of the constructor's order.
  return formatToString("GestureEvent", {"type", "oldState", "newState"});
}

RUNTIME_DEFINE_CLASS(GestureEvent, "gestures.events::GestureEvent",
                     c.base<platform::events::Event>()
                         .accessor("newState", &GestureEvent::newState)
                         .accessor("oldState", &GestureEvent::oldState))

}  // namespace gestures::events
