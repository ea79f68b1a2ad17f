#pragma once

#include "platform/events/Event.h"

namespace platform::fs {

// Progress of an asynchronous FileStream's writes: bytes still waiting to be written, and all
// bytes of the current burst of writes.
class OutputProgressEvent : public events::Event {
  RUNTIME_CLASS
 public:
  static constexpr const char* OUTPUT_PROGRESS = "outputProgress";

  explicit OutputProgressEvent(std::string type, bool bubbles = false, bool cancelable = false,
                               double bytesPending = 0, double bytesTotal = 0);

  double bytesPending() const { return bytesPending_; }
  double bytesTotal() const { return bytesTotal_; }
  runtime::Ref<events::Event> clone() const override;
  std::string toString() const override;

 private:
  double bytesPending_;
  double bytesTotal_;
};

}  // namespace platform::fs
