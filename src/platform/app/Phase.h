#pragma once

namespace platform::app {

// The steps of one frame of the application loop, in the order they run.
enum class Phase {
  Input,       // native input is pumped and dispatched
  Timers,      // timeouts, intervals and Timer ticks that are due
  EnterFrame,  // the "enterFrame" broadcast
  Loads,       // completed loads and finished sounds are reported
  Render,      // drawing
  Present,     // the finished picture is shown
};

}  // namespace platform::app
