/*
 * Copies the shared pointer state from one event to another and registers PointerEvent as a
 * runtime class with read-write properties. No factory is registered, in line with the protected
 * constructor: instances come from subclasses.
 */
#include "platform/events/PointerEvent.h"

namespace platform::events {

// Writes the private fields of another instance directly, which C++ allows within the same class.
// A field added to PointerEvent has to be added here too, or clones lose it.
void PointerEvent::copyPointerTo(PointerEvent& copy) const {
  copy.localX_ = localX_;
  copy.localY_ = localY_;
  copy.stageX_ = stageX_;
  copy.stageY_ = stageY_;
  copy.ctrlKey_ = ctrlKey_;
  copy.altKey_ = altKey_;
  copy.shiftKey_ = shiftKey_;
}

RUNTIME_DEFINE_CLASS(PointerEvent, "platform.events::PointerEvent",
                     c.base<Event>()
                         .accessor("localX", &PointerEvent::localX, &PointerEvent::setLocalX)
                         .accessor("localY", &PointerEvent::localY, &PointerEvent::setLocalY)
                         .accessor("stageX", &PointerEvent::stageX, &PointerEvent::setStageX)
                         .accessor("stageY", &PointerEvent::stageY, &PointerEvent::setStageY)
                         .accessor("ctrlKey", &PointerEvent::ctrlKey, &PointerEvent::setCtrlKey)
                         .accessor("altKey", &PointerEvent::altKey, &PointerEvent::setAltKey)
                         .accessor("shiftKey", &PointerEvent::shiftKey, &PointerEvent::setShiftKey))

}  // namespace platform::events
