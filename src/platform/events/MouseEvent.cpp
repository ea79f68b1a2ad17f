/*
 * Adds a button state and a delta to what PointerEvent holds. Position and modifiers stay in the
 * base class, so construction and cloning both go through its constructor, setters and
 * copyPointerTo().
 */
#include "platform/events/MouseEvent.h"

namespace platform::events {

MouseEvent::MouseEvent(std::string type, bool bubbles, bool cancelable, double localX,
                       double localY, bool ctrlKey, bool altKey, bool shiftKey, bool buttonDown,
                       int delta)
    : PointerEvent(std::move(type), bubbles, cancelable, localX, localY),
      buttonDown_(buttonDown),
      delta_(delta) {
  // PointerEvent's constructor takes no modifiers and keeps the fields private, so they are set
  // afterwards.
  setCtrlKey(ctrlKey);
  setAltKey(altKey);
  setShiftKey(shiftKey);
}

runtime::Ref<Event> MouseEvent::clone() const {
  auto copy = runtime::make<MouseEvent>(type(), bubbles(), cancelable(), localX(), localY(),
                                        ctrlKey(), altKey(), shiftKey(), buttonDown_, delta_);
  // stageX and stageY are not constructor arguments; without this call the clone would keep their
  // NAN defaults.
  copyPointerTo(*copy);
  return copy;
}

std::string MouseEvent::toString() const {
  return formatToString(
      "MouseEvent", {"type", "bubbles", "cancelable", "eventPhase", "localX", "localY", "stageX",
                     "stageY", "ctrlKey", "altKey", "shiftKey", "buttonDown", "delta"});
}

RUNTIME_DEFINE_CLASS(
    MouseEvent, "platform.events::MouseEvent",
    c.base<PointerEvent>()
        .factory<std::string, bool, bool, double, double, bool, bool, bool, bool, int>()
        .accessor("buttonDown", &MouseEvent::buttonDown)
        .accessor("delta", &MouseEvent::delta))

}  // namespace platform::events
