/*
 * Carries one key event's codes and modifier flags from construction to its listeners. The
 * constructor fills every field, clone() feeds the same fields back through it, and the runtime
 * registration exposes them for reading only, since there are no setters.
 */
#include "platform/events/KeyboardEvent.h"

namespace platform::events {

KeyboardEvent::KeyboardEvent(std::string type, bool bubbles, bool cancelable, uint32_t charCode,
                             uint32_t keyCode, uint32_t keyLocation, bool ctrlKey, bool altKey,
                             bool shiftKey)
    : Event(std::move(type), bubbles, cancelable),
      charCode_(charCode),
      keyCode_(keyCode),
      keyLocation_(keyLocation),
      ctrlKey_(ctrlKey),
      altKey_(altKey),
      shiftKey_(shiftKey) {}

runtime::Ref<Event> KeyboardEvent::clone() const {
  // The arguments go by position: three uint32_t codes, then three bools in the order ctrl, alt,
  // shift. Swapping two of the same type would still compile and give a wrong copy.
  return runtime::make<KeyboardEvent>(type(), bubbles(), cancelable(), charCode_, keyCode_,
                                      keyLocation_, ctrlKey_, altKey_, shiftKey_);
}

std::string KeyboardEvent::toString() const {
  return formatToString("KeyboardEvent",
                        {"type", "bubbles", "cancelable", "eventPhase", "charCode", "keyCode",
                         "keyLocation", "ctrlKey", "altKey", "shiftKey"});
}

RUNTIME_DEFINE_CLASS(
    KeyboardEvent, "platform.events::KeyboardEvent",
    c.base<Event>()
        .factory<std::string, bool, bool, uint32_t, uint32_t, uint32_t, bool, bool, bool>()
        .accessor("charCode", &KeyboardEvent::charCode)
        .accessor("keyCode", &KeyboardEvent::keyCode)
        .accessor("keyLocation", &KeyboardEvent::keyLocation)
        .accessor("ctrlKey", &KeyboardEvent::ctrlKey)
        .accessor("altKey", &KeyboardEvent::altKey)
        .accessor("shiftKey", &KeyboardEvent::shiftKey))

}  // namespace platform::events
