#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/NativeStage.h"
#include "platform/app/Phase.h"
#include "platform/events/EventDispatcher.h"
#include "runtime/core/Value.h"

namespace platform::app {

// The native application and its loop; the one instance also dispatches "activate" and
// "deactivate". One frame runs the phases of Phase in order; other libraries plug into them
// with hooks (input, loads, sound completion, rendering and presenting live in them).
class Application : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  using Hook = std::function<void()>;

  static Application& instance();

  NativeStage& nativeStage();
  // Installs the stage the window layer or the native display list built.
  void setNativeStage(runtime::Ref<NativeStage> stage);
  // Receives "uncaughtError" UncaughtErrorEvents.
  events::EventDispatcher& uncaughtErrorEvents() { return *uncaughtErrorEvents_; }

  // The descriptor's version number.
  const std::string& applicationVersion() const { return applicationVersion_; }
  void setApplicationVersion(std::string version) { applicationVersion_ = std::move(version); }

  // Ends the loop after the current frame.
  void exit(int code = 0);
  bool exitRequested() const { return exitRequested_; }
  int exitCode() const { return exitCode_; }

  // The application came to the foreground or went to the background; dispatch only on change.
  void activate();
  void deactivate();
  bool active() const { return active_; }

  // Hooks run after the phase's own work, in the order added, each through `guard`. Removing a
  // hook takes effect at once; one added during a frame first runs at its phase's next turn.
  uint32_t addPhaseHook(Phase phase, Hook hook);
  uint32_t addPhaseHook(Phase phase, runtime::Ref<runtime::Function> hook);
  void removePhaseHook(uint32_t id);

  // Work that a frame may spend on timeouts started after its timer turn (and the loads they
  // start), at most half a frame period.
  static constexpr double kCatchUpBudgetMs = 8;

  // One frame: input, timers, "enterFrame", loads, render, present. Timeouts started after the
  // timer turn that fall due within the catch-up budget from the frame's start get turns of
  // their own (timers, then loads) before the frame renders, so that a chain of short
  // timeouts, such as a queue of loads, is not held to one step a frame. Under the virtual
  // clock the clock moves to each such due time and the next frame step makes up the rest of
  // the period, so frames keep their times and runs stay reproducible. In real time the loop
  // goes on with such turns while it waits for the next frame.
  void runFrame();
  // Frames until `exit`, paced by the stage's frame rate; under the virtual clock each frame
  // first advances the clock by one frame period. Returns the exit code and clears the request.
  int run();
  // Test helpers: `n` frames, or as many whole frames as cover `ms`, each advancing the virtual
  // clock by one frame period first.
  void runFrames(int n);
  void advance(double ms);
  double framePeriod();
  // Under the virtual clock, moves time on to the next whole second and starts the frame
  // schedule there, so that a fixed-step run reads the same clock at each of its frames
  // wherever the clock stood before: in a fresh process, or after an earlier run in this one.
  void alignVirtualClock();

  // Runs a callback of the loop; an escaping error becomes an "uncaughtError" event.
  static void guard(const std::function<void()>& callback);
  // Dispatches "uncaughtError" for `error`; printed to stderr unless a listener prevented it.
  void reportUncaught(const runtime::Value& error);

 private:
  Application();
  struct HookEntry {
    uint32_t id;
    Phase phase;
    Hook hook;
  };
  void runPhase(Phase phase);
  // Turns for the timeouts started since the frame's timer turn that fall due before `end`.
  void catchUp(double end);
  // Brings the clock to the due time of a catch-up turn; false when it lies past `end`.
  bool reach(double due, double end);
  void stepClock();

  runtime::Ref<NativeStage> stage_;
  runtime::Ref<events::EventDispatcher> uncaughtErrorEvents_;
  std::string applicationVersion_;
  bool exitRequested_ = false;
  int exitCode_ = 0;
  bool active_ = true;
  uint32_t nextHookId_ = 1;
  std::vector<HookEntry> hooks_;
  double caughtUpMs_ = 0;   // virtual time the last frame's catch-up turns moved on
  uint64_t timerMark_ = 0;  // the timeouts created since then take part in catch-up turns
  double leftoverDue_ = 0;  // when the timeout that ended the last catch-up falls due
};

}  // namespace platform::app
