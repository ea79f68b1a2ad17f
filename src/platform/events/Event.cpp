/*
 * Holds the state that one dispatch writes and listeners read. A dispatcher calls `beginDispatch`
 * once to set the target, then `enter` before running each object's listeners. The target stays
 * set afterwards, and that is how a later `dispatchEvent` knows to clone the event;
 * `forgetDispatch` clears it so that the same object can be sent again.
 */
#include "platform/events/Event.h"

#include "platform/events/EventDispatcher.h"

namespace platform::events {

using runtime::Ref;
using runtime::Value;

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

Ref<Event> Event::clone() const {
  return runtime::make<Event>(type_, bubbles_, cancelable_);
}

std::string Event::toString() const {
  return formatToString("Event", {"type", "bubbles", "cancelable", "eventPhase"});
}

std::string Event::formatToString(std::string_view className,
                                  std::initializer_list<std::string_view> properties) const {
  // `getProperty` is called on a non-const object, while `toString` is const.
  auto* self = const_cast<Event*>(this);
  std::string text = "[" + std::string(className);
  for (std::string_view name : properties) {
    Value v = self->getProperty(name);
    text += " " + std::string(name) + "=";
    // A string type prints as type="error", while a number or flag prints bare, as in
    // eventPhase=2.
    text += v.isString() ? "\"" + v.asString() + "\"" : v.toString();
  }
  return text + "]";
}

// Clears both stop flags but leaves the phase, current target and prevented flag as they were.
void Event::beginDispatch(Ref<runtime::Object> target) {
  target_ = std::move(target);
  resetPropagation();
}

void Event::forgetDispatch() {
  beginDispatch(nullptr);
  currentTarget_.reset();
  eventPhase_ = 0;
  defaultPrevented_ = false;
}

// Takes a raw pointer but stores a counted reference, so the current target stays alive while its
// listeners run.
void Event::enter(runtime::Object* currentTarget, uint32_t phase) {
  currentTarget_ = Ref<runtime::Object>(currentTarget);
  eventPhase_ = phase;
}

RUNTIME_DEFINE_CLASS(Event, "platform.events::Event",
                     c.base<runtime::Object>()
                         .factory<std::string, bool, bool>()
                         .accessor("type", &Event::type)
                         .accessor("bubbles", &Event::bubbles)
                         .accessor("cancelable", &Event::cancelable)
                         .accessor("target", &Event::target)
                         .accessor("currentTarget", &Event::currentTarget)
                         .accessor("eventPhase", &Event::eventPhase)
                         .method("clone", &Event::clone)
                         .method("stopPropagation", &Event::stopPropagation)
                         .method("stopImmediatePropagation", &Event::stopImmediatePropagation)
                         .method("preventDefault", &Event::preventDefault)
                         .method("isDefaultPrevented", &Event::isDefaultPrevented)
                         .method("toString", &Event::toString))

}  // namespace platform::events
