#pragma once

#include "platform/events/AccelerometerEvent.h"
#include "platform/input/Accelerometer.h"
#include "runtime/core/ClassInfo.h"

namespace clinic::shell {

// Smoothed tilt offsets from the accelerometer for parallax pictures; all zeros on a device
// without one.
class GyroscopeManager : public runtime::Object {
  RUNTIME_CLASS
 public:
  GyroscopeManager();

  // One integration step.
  void onChange(platform::events::AccelerometerEvent* e);
  void reset();

  double _dx = 0, _dy = 0, _dz = 0;
  double x = 0, y = 0, z = 0;
  double multiplier = 140;
  double maxX = 20, maxY = 20, maxZ = 20;
  // Of the previous sensor event, in milliseconds; 0 before the first.
  double timestamp = 0;
  // The published offsets, each within ±10.
  double xx = 0, yy = 0;
  runtime::Ref<platform::input::Accelerometer> acc1;
};

}  // namespace clinic::shell
