/*
 * Steps a list of animatable objects by measured or given time, scaled by a common factor. Removed
 * objects leave null slots, which keep the indexes steady while a pass runs; advanceTime closes
 * them as it goes. Objects added during a pass are first stepped in the next one.
 */
#include "bones/animation/WorldClock.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Clock.h"

namespace bones::animation {

namespace {
double timerSeconds() {
  return platform::app::getTimer() * 0.001;
}

runtime::Ref<WorldClock>& shared() {
  static runtime::Ref<WorldClock> clock;
  return clock;
}
}  // namespace

WorldClock::WorldClock() : time_(timerSeconds()) {}

const runtime::Ref<WorldClock>& WorldClock::clock() {
  if (!shared()) shared() = runtime::make<WorldClock>();
  return shared();
}

void WorldClock::resetClock() {
  shared() = nullptr;
}

void WorldClock::setTimeScale(double value) {
  timeScale_ = value < 0 || std::isnan(value) ? 0 : value;
}

bool WorldClock::contains(const runtime::Ref<IAnimatable>& animatable) const {
  // A null argument must be refused, as it would match a gap.
  return animatable && std::find(animatableList_.begin(), animatableList_.end(), animatable) !=
                           animatableList_.end();
}

void WorldClock::add(const runtime::Ref<IAnimatable>& animatable) {
  if (animatable && !contains(animatable)) animatableList_.push_back(animatable);
}

void WorldClock::remove(const runtime::Ref<IAnimatable>& animatable) {
  auto it = std::find(animatableList_.begin(), animatableList_.end(), animatable);
  if (animatable && it != animatableList_.end()) *it = nullptr;
}

void WorldClock::clear() {
  animatableList_.clear();
}

void WorldClock::advanceTime(double passedTime) {
  // A negative value asks for the real time since the last such call.
  if (passedTime < 0) {
    const double now = timerSeconds();
    passedTime = now - time_;
    time_ = now;
  }
  passedTime *= timeScale_;
  const size_t n = animatableList_.size();
  if (n == 0) return;
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    // This copy keeps the object alive if it removes itself while stepping.
    runtime::Ref<IAnimatable> animatable = animatableList_[i];
    if (!animatable) continue;
    // Moved before stepping, so a removal during the call finds the new slot.
    if (k != i) {
      animatableList_[k] = animatable;
      animatableList_[i] = nullptr;
    }
    animatable->advanceTime(passedTime);
    ++k;
  }
  if (k == n) return;
  // Close the gaps, keeping the objects added during the pass after the others.
  const size_t m = animatableList_.size();
  // With A, a gap and C in the list and D added during the pass, k is 2 and D moves from index 3
  // to 2.
  for (size_t i = n; i < m; ++i) animatableList_[k + i - n] = animatableList_[i];
  animatableList_.resize(k + (m - n));
}

}  // namespace bones::animation
