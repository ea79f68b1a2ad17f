#pragma once

namespace platform::app {

// The process's one clock: real time in play, virtual time in tests and fixed-step runs, so
// that getTimer, timers, frames and everything driven by them advance together.
class Clock {
 public:
  // Frame periods such as 1000/60 ms do not add up exactly; readings this close to a whole
  // millisecond or a due time count as reaching it.
  static constexpr double kTolerance = 1e-6;

  // Milliseconds since the clock started (the first use in the process).
  static double now();
  // Switching to virtual time freezes the clock at its current reading; switching back resumes
  // real time from there, so the clock never runs backwards.
  static void setVirtual(bool on);
  static bool isVirtual();
  // Moves virtual time forward; no effect on the real clock. Negative steps are ignored.
  static void advance(double ms);
  // Back to the clock of a fresh process: real time read from zero. For a program that runs one
  // application after another, each reading the clock as if it ran alone; whatever holds an
  // earlier reading must go first.
  static void restart();
};

// Whole milliseconds since the application started.
int getTimer();

}  // namespace platform::app
