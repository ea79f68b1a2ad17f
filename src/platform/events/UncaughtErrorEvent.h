#pragma once

#include "platform/events/ErrorEvent.h"
#include "runtime/core/Value.h"

namespace platform::events {

// An error that escaped a callback of the main loop; `error` is the thrown value.
class UncaughtErrorEvent : public ErrorEvent {
  RUNTIME_CLASS
 public:
  static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

  explicit UncaughtErrorEvent(std::string type = UNCAUGHT_ERROR, bool bubbles = true,
                              bool cancelable = true, runtime::Value error = runtime::null);

  const runtime::Value& error() const { return error_; }
  runtime::Ref<Event> clone() const override;
  std::string toString() const override;

 private:
  runtime::Value error_;
};

}  // namespace platform::events
