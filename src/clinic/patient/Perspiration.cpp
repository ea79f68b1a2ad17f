/*
 * Places six sweat drops around the face and starts and stops them together, with _started making
 * repeated calls harmless.
 */
#include "clinic/patient/Perspiration.h"

#include "clinic/patient/Pictures.h"
#include "runtime/core/Random.h"
#include "tools/utils/Time.h"

namespace clinic::patient {

using tools::utils::Time;

RUNTIME_DEFINE_CLASS(Perspiration, "clinic.patient::Perspiration",
                     c.base<engine::display::Sprite>())

Perspiration::Perspiration() {
  constexpr struct {
    double x, y;
  } kPlaces[] = {{-20, -70}, {20, -50}, {-80, -25}, {80, -25}, {50, 40}, {-50, 40}};
  for (const auto& place : kPlaces) {
    auto drop = runtime::make<PerspirationDrop>();
    addChild(drop.get());
    Pictures::scale(*drop, 0.7);
    drop->setX(place.x);
    drop->setY(place.y);
    drops.push_back(drop);
  }
}

void Perspiration::start() {
  if (_started) return;
  _started = true;
  // Random delays of up to 1.5 keep the drops from falling in step.
  for (const auto& drop : drops)
    Time::delay(runtime::method(runtime::Ref<FallingDrop>(drop), &FallingDrop::start),
                runtime::Random::next() * 1.5);
}

void Perspiration::stop() {
  if (!_started) return;
  _started = false;
  stop_();
  // A drop whose delayed start is still pending would begin after the first stop. The second one,
  // 3.1 later, comes after the longest start delay and catches it.
  Time::delay(runtime::method(this, &Perspiration::stop_), 3.1);
}

void Perspiration::stop_() {
  for (const auto& drop : drops) drop->stop();
}

}  // namespace clinic::patient
