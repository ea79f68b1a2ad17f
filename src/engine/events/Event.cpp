/*
 * Implements events that can be reused after a dispatch. fromPool hands out a stored event or
 * makes one, EventDispatcher sets the targets while delivering it, and toPool takes it back. The
 * pool is shared by the whole class and has no lock, so events must be taken and returned on one
 * thread.
 */
#include "engine/events/Event.h"

#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/utils/FormatString.h"

namespace engine::events {

using runtime::Ref;
using runtime::Value;

RUNTIME_DEFINE_CLASS(Event, "engine.events::Event",
                     c.factory<std::string, bool, Value>()
                         .accessor("type", &Event::type)
                         .accessor("bubbles", &Event::bubbles)
                         .accessor("data", &Event::data)
                         .accessor("target", &Event::target)
                         .accessor("currentTarget", &Event::currentTarget)
                         .method("stopPropagation", &Event::stopPropagation)
                         .method("stopImmediatePropagation", &Event::stopImmediatePropagation))

namespace {
std::vector<Ref<Event>>& pool() {
  static std::vector<Ref<Event>> events;
  return events;
}
}  // namespace

const std::string& Event::removedFromStage() {
  static const std::string type(REMOVED_FROM_STAGE);
  return type;
}

Event::Event(std::string type, bool bubbles, Value data)
    : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}

std::string Event::toString() const {
  return utils::formatString("[{0} type=\"{1}\" bubbles={2}]", classInfo().name(), type_, bubbles_);
}

// Null once the dispatcher is gone, since the event holds it weakly.
EventDispatcher* Event::target() const {
  return target_.get();
}

EventDispatcher* Event::currentTarget() const {
  return currentTarget_.get();
}

void Event::setTarget(EventDispatcher* value) {
  target_ = runtime::WeakRef<EventDispatcher>(value);
}

void Event::setCurrentTarget(EventDispatcher* value) {
  currentTarget_ = runtime::WeakRef<EventDispatcher>(value);
}

// The stop flags must be cleared too: a leftover one would end bubbling at the first object that
// has listeners.
Event& Event::reset(std::string type, bool bubbles, Value data) {
  type_ = std::move(type);
  bubbles_ = bubbles;
  data_ = std::move(data);
  target_ = {};
  currentTarget_ = {};
  stopsPropagation_ = stopsImmediatePropagation_ = false;
  return *this;
}

Ref<Event> Event::fromPool(std::string type, bool bubbles, Value data) {
  auto& events = pool();
  if (events.empty()) return runtime::make<Event>(std::move(type), bubbles, std::move(data));
  Ref<Event> event = std::move(events.back());
  events.pop_back();
  event->reset(std::move(type), bubbles, std::move(data));
  return event;
}

// Payload and targets are dropped at once, so a waiting event keeps no payload alive; type and
// flags stay until fromPool resets them. The event must not be null, and the caller must not use
// it afterwards.
void Event::toPool(Ref<Event> event) {
  event->data_ = nullptr;
  event->target_ = {};
  event->currentTarget_ = {};
  pool().push_back(std::move(event));
}

size_t Event::poolSize() {
  return pool().size();
}

}  // namespace engine::events
