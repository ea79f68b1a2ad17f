#pragma once

#include "platform/events/Event.h"

namespace platform::ext {

// A status report of a service: a code such as "Service.available" and a level ("status",
// "error").
class StatusEvent : public events::Event {
 public:
  static constexpr const char* STATUS = "status";

  StatusEvent(std::string type, std::string code, std::string level)
      : Event(std::move(type)), code_(std::move(code)), level_(std::move(level)) {}

  const std::string& code() const { return code_; }
  const std::string& level() const { return level_; }
  runtime::Ref<events::Event> clone() const override {
    return runtime::make<StatusEvent>(type(), code_, level_);
  }
  std::string toString() const override {
    return "[StatusEvent type=\"" + type() + "\" code=\"" + code_ + "\" level=\"" + level_ + "\"]";
  }

 private:
  std::string code_, level_;
};

}  // namespace platform::ext
