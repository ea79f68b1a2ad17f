#pragma once

#include "platform/events/EventDispatcher.h"

namespace platform::input {

// The device's accelerometer, dispatching "update" AccelerometerEvents. Desktop machines have
// none, so `isSupported` is false there and no reading ever arrives.
class Accelerometer : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  static bool isSupported() { return false; }
  // Milliseconds between readings the caller would like.
  void setRequestedUpdateInterval(double ms) { interval_ = ms; }
  double requestedUpdateInterval() const { return interval_; }

 private:
  double interval_ = 0;
};

}  // namespace platform::input
