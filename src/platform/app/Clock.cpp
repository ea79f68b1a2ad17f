/*
 * Serves one millisecond reading from either the steady clock plus an offset or a stored virtual
 * value, with a shared state choosing between them.
 */
#include "platform/app/Clock.h"

#include <chrono>
#include <cmath>

namespace platform::app {

namespace {

struct ClockState {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  bool isVirtual = false;
  double virtualNow = 0;  // the reading while virtual
  double realOffset = 0;  // added to the real reading, so that leaving virtual time never rewinds
};

ClockState& state() {
  static ClockState s;
  return s;
}

double realNow() {
  auto& s = state();
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - s.start;
  return elapsed.count() + s.realOffset;
}

}  // namespace

double Clock::now() {
  return state().isVirtual ? state().virtualNow : realNow();
}

void Clock::setVirtual(bool on) {
  auto& s = state();
  if (on == s.isVirtual) return;
  if (on) {
    s.virtualNow = realNow();
  } else {
    // If virtual time stands at 600 while the real reading is 150, the offset grows by 450 and
    // real time resumes at 600.
    s.realOffset += s.virtualNow - realNow();
  }
  s.isVirtual = on;
}

bool Clock::isVirtual() {
  return state().isVirtual;
}

void Clock::advance(double ms) {
  if (state().isVirtual && ms > 0) state().virtualNow += ms;
}

void Clock::restart() {
  state() = ClockState{};
}

int getTimer() {
  // The tolerance goes in before flooring, so 49.9999999 reads as 50, not 49.
  return static_cast<int>(std::floor(Clock::now() + Clock::kTolerance));
}

}  // namespace platform::app
