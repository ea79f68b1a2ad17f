#pragma once

#include "platform/events/Event.h"

namespace platform::events {

// An error reported as an event: its text and numeric id.
class ErrorEvent : public Event {
  RUNTIME_CLASS
 public:
  static constexpr const char* ERROR = "error";

  explicit ErrorEvent(std::string type, bool bubbles = false, bool cancelable = false,
                      std::string text = "", int errorID = 0);

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  int errorID() const { return errorID_; }
  runtime::Ref<Event> clone() const override;
  std::string toString() const override;

 private:
  std::string text_;
  int errorID_;
};

}  // namespace platform::events
