#pragma once

#include <cstdint>

#include "platform/events/EventDispatcher.h"
#include "platform/events/TimerEvent.h"

namespace platform::app {

// Dispatches "timer" every `delay` ms while running, and "timerComplete" after `repeatCount`
// ticks (0: endless). A running timer stays alive by itself.
class Timer : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  // RangeError 2066 for a negative or infinite delay.
  explicit Timer(double delay, int repeatCount = 0);

  double delay() const { return delay_; }
  // Setting the delay of a running timer restarts its current interval.
  void setDelay(double delay);
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int count);
  int currentCount() const { return currentCount_; }
  bool running() const { return id_ != 0; }

  void start();
  // Keeps currentCount.
  void stop();
  // Stops and sets currentCount back to 0.
  void reset();

 private:
  void tick();

  double delay_;
  int repeatCount_;
  int currentCount_ = 0;
  uint32_t id_ = 0;
  runtime::Ref<events::TimerEvent> tickEvent_;  // sent again while no listener keeps it
};

}  // namespace platform::app
