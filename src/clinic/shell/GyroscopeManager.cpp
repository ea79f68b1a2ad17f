/*
 * Integrates the accelerometer's readings into clamped sums, eases a smoothed copy after them and
 * publishes two of the three axes as `xx` and `yy`.
 */
#include "clinic/shell/GyroscopeManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/input/Accelerometer.h"
#include "runtime/core/Trace.h"

namespace clinic::shell {

RUNTIME_DEFINE_CLASS(GyroscopeManager, "clinic.shell::GyroscopeManager", c.base<runtime::Object>())

namespace {

double clamp(double v, double limit) {
  return std::max(std::min(v, limit), -limit);
}

double offset(double smoothed) {
  // A quarter sine wave maps ±20 to ±10 and flattens near the ends: 10 gives sin(π/4) × 10, about
  // 7.07.
  return std::sin(smoothed / 20 * std::numbers::pi / 2) * 10;
}

}  // namespace

GyroscopeManager::GyroscopeManager() {
  using platform::input::Accelerometer;
  runtime::trace("Accelerometer::", Accelerometer::isSupported());
  if (!Accelerometer::isSupported()) return;
  acc1 = runtime::make<Accelerometer>();
  acc1->setRequestedUpdateInterval(30);
  acc1->addEventListener(platform::events::AccelerometerEvent::UPDATE,
                         runtime::method(this, &GyroscopeManager::onChange));
}

void GyroscopeManager::onChange(platform::events::AccelerometerEvent* e) {
  // The first event has no previous timestamp to measure from: it takes no step, where
  // integrating over its whole timestamp would throw the offsets to their limits.
  const double dt =
      (e->timestamp() == 0 || timestamp == 0) ? 0 : (e->timestamp() - timestamp) / 1000;
  timestamp = e->timestamp();
  // With the multiplier of 140, a reading of 0.1 held for 30 ms adds 0.1 × 0.03 × 140 = 0.42, and
  // the sum stops at ±20.
  _dx = clamp(_dx + e->accelerationX() * dt * multiplier, maxX);
  _dy = clamp(_dy + e->accelerationY() * dt * multiplier, maxY);
  _dz = clamp(_dz + e->accelerationZ() * dt * multiplier, maxZ);
  x += (_dx - x) * 0.8;
  y += (_dy - y) * 0.8;
  z += (_dz - z) * 0.8;
  xx = offset(x);
  yy = offset(y);
}

void GyroscopeManager::reset() {
  // `timestamp` is kept, so the next event measures its step from the last one.
  _dx = _dy = _dz = x = y = z = xx = yy = 0;
}

}  // namespace clinic::shell
