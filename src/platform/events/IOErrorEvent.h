/*
 * Declares an error event that adds only the IO_ERROR type string and its own clone() and
 * toString(); text and errorID are handled by ErrorEvent.
 */
#pragma once

#include "platform/events/ErrorEvent.h"

namespace platform::events {

// A failed load or stream operation.
class IOErrorEvent : public ErrorEvent {
  RUNTIME_CLASS
 public:
  static constexpr const char* IO_ERROR = "ioError";

  explicit IOErrorEvent(std::string type, bool bubbles = false, bool cancelable = false,
                        std::string text = "", int errorID = 0);

  runtime::Ref<Event> clone() const override;
  std::string toString() const override;
};

}  // namespace platform::events
