/*
 * Reports the status of an HTTP response as an event. Status and redirect flag are fixed at
 * construction, while headers and URL are filled in afterwards through setters, so cloning has to
 * treat the two groups differently.
 */
#include "platform/events/HTTPStatusEvent.h"

namespace platform::events {

// Headers start as an empty array rather than null, so a reader can use them before any are set.
HTTPStatusEvent::HTTPStatusEvent(std::string type, bool bubbles, bool cancelable, int status,
                                 bool redirected)
    : Event(std::move(type), bubbles, cancelable),
      status_(status),
      redirected_(redirected),
      responseHeaders_(runtime::make<runtime::Array>()) {}

runtime::Ref<Event> HTTPStatusEvent::clone() const {
  auto copy = runtime::make<HTTPStatusEvent>(type(), bubbles(), cancelable(), status_, redirected_);
  // These are not constructor arguments and must be carried over by hand; without these lines a
  // redispatched event would lose them. Another field set after construction needs the same.
  copy->responseHeaders_ = responseHeaders_;
  copy->responseURL_ = responseURL_;
  return copy;
}

std::string HTTPStatusEvent::toString() const {
  return formatToString("HTTPStatusEvent", {"type", "bubbles", "cancelable", "eventPhase", "status",
                                            "redirected", "responseURL"});
}

RUNTIME_DEFINE_CLASS(HTTPStatusEvent, "platform.events::HTTPStatusEvent",
                     c.base<Event>()
                         .factory<std::string, bool, bool, int, bool>()
                         .accessor("status", &HTTPStatusEvent::status)
                         .accessor("redirected", &HTTPStatusEvent::redirected)
                         .accessor("responseHeaders", &HTTPStatusEvent::responseHeaders,
                                   &HTTPStatusEvent::setResponseHeaders)
                         .accessor("responseURL", &HTTPStatusEvent::responseURL,
                                   &HTTPStatusEvent::setResponseURL))

}  // namespace platform::events
