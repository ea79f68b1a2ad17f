/*
 * Carries one sensor reading through the event system as four numbers set at construction. The
 * base Event keeps the dispatch state; `clone` and `toString` read the reading back, the latter
 * through the property names registered at the bottom.
 */
#include "platform/events/AccelerometerEvent.h"

namespace platform::events {

AccelerometerEvent::AccelerometerEvent(std::string type, bool bubbles, bool cancelable,
                                       double timestamp, double accelerationX, double accelerationY,
                                       double accelerationZ)
    : Event(std::move(type), bubbles, cancelable),
      timestamp_(timestamp),
      accelerationX_(accelerationX),
      accelerationY_(accelerationY),
      accelerationZ_(accelerationZ) {}

runtime::Ref<Event> AccelerometerEvent::clone() const {
  // Target, phase and the prevented flag are not passed on, so the copy starts as an event never
  // dispatched.
  return runtime::make<AccelerometerEvent>(type(), bubbles(), cancelable(), timestamp_,
                                           accelerationX_, accelerationY_, accelerationZ_);
}

std::string AccelerometerEvent::toString() const {
  return formatToString("AccelerometerEvent",
                        {"type", "bubbles", "cancelable", "eventPhase", "timestamp",
                         "accelerationX", "accelerationY", "accelerationZ"});
}

// The accessors have getters and no setters. The factory's argument types follow the constructor's
// parameter order, so a change to one needs the same change to the other.
RUNTIME_DEFINE_CLASS(AccelerometerEvent, "platform.events::AccelerometerEvent",
                     c.base<Event>()
                         .factory<std::string, bool, bool, double, double, double, double>()
                         .accessor("timestamp", &AccelerometerEvent::timestamp)
                         .accessor("accelerationX", &AccelerometerEvent::accelerationX)
                         .accessor("accelerationY", &AccelerometerEvent::accelerationY)
                         .accessor("accelerationZ", &AccelerometerEvent::accelerationZ))

}  // namespace platform::events
