#pragma once

#include "platform/events/Event.h"

namespace platform::events {

// One reading of the accelerometer: acceleration per axis in g, and the sensor's timestamp in
// milliseconds.
class AccelerometerEvent : public Event {
  RUNTIME_CLASS
 public:
  static constexpr const char* UPDATE = "update";

  AccelerometerEvent(std::string type, bool bubbles = false, bool cancelable = false,
                     double timestamp = 0, double accelerationX = 0, double accelerationY = 0,
                     double accelerationZ = 0);

  double timestamp() const { return timestamp_; }
  double accelerationX() const { return accelerationX_; }
  double accelerationY() const { return accelerationY_; }
  double accelerationZ() const { return accelerationZ_; }

  runtime::Ref<Event> clone() const override;
  std::string toString() const override;

 private:
  double timestamp_, accelerationX_, accelerationY_, accelerationZ_;
};

}  // namespace platform::events
