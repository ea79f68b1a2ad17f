/*
 * Declares a progress event with settable byte counts and names two types for it, PROGRESS and
 * SOCKET_DATA.
 */
#pragma once

#include "platform/events/Event.h"

namespace platform::events {

// Progress of a load: bytes so far and the expected total (0 when unknown).
class ProgressEvent : public Event {
  RUNTIME_CLASS
 public:
  static constexpr const char* PROGRESS = "progress";
  static constexpr const char* SOCKET_DATA = "socketData";

  explicit ProgressEvent(std::string type, bool bubbles = false, bool cancelable = false,
                         double bytesLoaded = 0, double bytesTotal = 0);

  double bytesLoaded() const { return bytesLoaded_; }
  void setBytesLoaded(double v) { bytesLoaded_ = v; }
  double bytesTotal() const { return bytesTotal_; }
  void setBytesTotal(double v) { bytesTotal_ = v; }
  runtime::Ref<Event> clone() const override;
  std::string toString() const override;

 private:
  // A double holds whole byte counts exactly up to 2^53, well past the 4 GiB limit of an unsigned
  // 32-bit integer.
  double bytesLoaded_;
  double bytesTotal_;
};

}  // namespace platform::events
