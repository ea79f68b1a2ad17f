#pragma once

#include "platform/events/Event.h"
#include "runtime/core/Array.h"

namespace platform::events {

// The HTTP status of a request; with "httpResponseStatus" also the response's headers and URL.
class HTTPStatusEvent : public Event {
  RUNTIME_CLASS
 public:
  static constexpr const char* HTTP_STATUS = "httpStatus";
  static constexpr const char* HTTP_RESPONSE_STATUS = "httpResponseStatus";

  explicit HTTPStatusEvent(std::string type, bool bubbles = false, bool cancelable = false,
                           int status = 0, bool redirected = false);

  int status() const { return status_; }
  bool redirected() const { return redirected_; }
  // Header objects of the response (name and value), in the order received.
  const runtime::Ref<runtime::Array>& responseHeaders() const { return responseHeaders_; }
  void setResponseHeaders(runtime::Ref<runtime::Array> headers) {
    responseHeaders_ = std::move(headers);
  }
  const std::string& responseURL() const { return responseURL_; }
  void setResponseURL(std::string url) { responseURL_ = std::move(url); }
  runtime::Ref<Event> clone() const override;
  std::string toString() const override;

 private:
  int status_;
  bool redirected_;
  runtime::Ref<runtime::Array> responseHeaders_;
  std::string responseURL_;
};

}  // namespace platform::events
