/*
 * Adds a contact's id, primary flag, size and pressure to the pointer data. These are fixed at
 * construction and registered without setters, while position and modifiers belong to PointerEvent
 * and remain writable.
 */
#include "platform/events/TouchEvent.h"

namespace platform::events {

// No modifier keys are taken here, unlike in MouseEvent: they start as false and are set through
// PointerEvent's setters.
TouchEvent::TouchEvent(std::string type, bool bubbles, bool cancelable, int touchPointID,
                       bool isPrimaryTouchPoint, double localX, double localY, double sizeX,
                       double sizeY, double pressure)
    : PointerEvent(std::move(type), bubbles, cancelable, localX, localY),
      touchPointID_(touchPointID),
      isPrimaryTouchPoint_(isPrimaryTouchPoint),
      sizeX_(sizeX),
      sizeY_(sizeY),
      pressure_(pressure) {}

runtime::Ref<Event> TouchEvent::clone() const {
  auto copy = runtime::make<TouchEvent>(type(), bubbles(), cancelable(), touchPointID_,
                                        isPrimaryTouchPoint_, localX(), localY(), sizeX_, sizeY_,
                                        pressure_);
  // Brings over stageX, stageY and the modifier flags, which the constructor does not take. A
  // touch with shiftKey set would otherwise be cloned with shiftKey false.
  copyPointerTo(*copy);
  return copy;
}

std::string TouchEvent::toString() const {
  return formatToString("TouchEvent",
                        {"type", "bubbles", "cancelable", "eventPhase", "touchPointID",
                         "isPrimaryTouchPoint", "localX", "localY", "stageX", "stageY", "sizeX",
                         "sizeY", "pressure", "ctrlKey", "altKey", "shiftKey"});
}

RUNTIME_DEFINE_CLASS(
    TouchEvent, "platform.events::TouchEvent",
    c.base<PointerEvent>()
        .factory<std::string, bool, bool, int, bool, double, double, double, double, double>()
        .accessor("touchPointID", &TouchEvent::touchPointID)
        .accessor("isPrimaryTouchPoint", &TouchEvent::isPrimaryTouchPoint)
        .accessor("sizeX", &TouchEvent::sizeX)
        .accessor("sizeY", &TouchEvent::sizeY)
        .accessor("pressure", &TouchEvent::pressure))

}  // namespace platform::events
