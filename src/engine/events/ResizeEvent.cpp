/*
 * Builds resize events whose size travels as the payload, not in fields, so width and height
 * depend on data still being a Point.
 */
#include "engine/events/ResizeEvent.h"

#include "platform/geom/Point.h"

namespace engine::events {

using platform::geom::Point;

RUNTIME_DEFINE_CLASS(
    ResizeEvent, "engine.events::ResizeEvent",
    c.base<Event>().accessor("width", &ResizeEvent::width).accessor("height", &ResizeEvent::height))

ResizeEvent::ResizeEvent(std::string type, int width, int height, bool bubbles)
    : Event(std::move(type), bubbles, runtime::make<Point>(width, height)) {}

// The coordinate is converted back to an integer: 800 given to the constructor reads as 800.
int ResizeEvent::width() const {
  return runtime::Value(data().as<Point>()->x).toInt32();
}

int ResizeEvent::height() const {
  return runtime::Value(data().as<Point>()->y).toInt32();
}

}  // namespace engine::events
