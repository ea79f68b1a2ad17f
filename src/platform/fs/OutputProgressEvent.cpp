/*
 * Carries the two byte counts that FileStream's `pump` reports after each queued write, and
 * registers the event with the runtime, where both counts have getters but no setters.
 */
#include "platform/fs/OutputProgressEvent.h"

namespace platform::fs {

OutputProgressEvent::OutputProgressEvent(std::string type, bool bubbles, bool cancelable,
                                         double bytesPending, double bytesTotal)
    : Event(std::move(type), bubbles, cancelable),
      bytesPending_(bytesPending),
      bytesTotal_(bytesTotal) {}

// Builds a new event of this class from the constructor arguments, so the copy keeps both byte
// counts, which a plain Event would lose.
runtime::Ref<events::Event> OutputProgressEvent::clone() const {
  return runtime::make<OutputProgressEvent>(type(), bubbles(), cancelable(), bytesPending_,
                                            bytesTotal_);
}

std::string OutputProgressEvent::toString() const {
  return formatToString("OutputProgressEvent", {"type", "bubbles", "cancelable", "eventPhase",
                                                "bytesPending", "bytesTotal"});
}

RUNTIME_DEFINE_CLASS(OutputProgressEvent, "platform.fs::OutputProgressEvent",
                     c.base<events::Event>()
                         .factory<std::string, bool, bool, double, double>()
                         .accessor("bytesPending", &OutputProgressEvent::bytesPending)
                         .accessor("bytesTotal", &OutputProgressEvent::bytesTotal))

}  // namespace platform::fs
