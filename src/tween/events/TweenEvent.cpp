/*
 * Builds an event from a type and two flags, and clones it by passing those same three values to a
 * new TweenEvent.
 */
#include "tween/events/TweenEvent.h"

namespace tween::events {

TweenEvent::TweenEvent(std::string type, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable) {}

runtime::Ref<platform::events::Event> TweenEvent::clone() const {
  return runtime::make<TweenEvent>(type(), bubbles(), cancelable());
}

RUNTIME_DEFINE_CLASS(TweenEvent, "tween.events::TweenEvent",
                     c.base<platform::events::Event>().factory<std::string, bool, bool>())

}  // namespace tween::events
