#include "platform/app/Application.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <thread>

#include "platform/app/Clock.h"
#include "platform/app/TimerQueue.h"
#include "platform/events/EnterFrameBroadcaster.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "runtime/core/Error.h"

namespace platform::app {

using events::Event;
using runtime::Ref;

Application::Application() : uncaughtErrorEvents_(runtime::make<events::EventDispatcher>()) {}

Application& Application::instance() {
  // Never destroyed: its listeners and stage may be reached from other objects' destructors.
  static Application* app = Ref<Application>::adopt(new Application()).detach();
  return *app;
}

NativeStage& Application::nativeStage() {
  if (!stage_) stage_ = runtime::make<NativeStage>();
  return *stage_;
}

void Application::setNativeStage(Ref<NativeStage> stage) {
  stage_ = std::move(stage);
}

void Application::exit(int code) {
  exitRequested_ = true;
  exitCode_ = code;
}

void Application::activate() {
  if (active_) return;
  active_ = true;
  dispatchEvent(runtime::make<Event>(Event::ACTIVATE));
}

void Application::deactivate() {
  if (!active_) return;
  active_ = false;
  dispatchEvent(runtime::make<Event>(Event::DEACTIVATE));
}

uint32_t Application::addPhaseHook(Phase phase, Hook hook) {
  uint32_t id = nextHookId_++;
  hooks_.push_back(HookEntry{id, phase, std::move(hook)});
  return id;
}

uint32_t Application::addPhaseHook(Phase phase, Ref<runtime::Function> hook) {
  if (!hook) runtime::raise<runtime::TypeError>("Parameter hook must be non-null.", 2007);
  return addPhaseHook(phase, [hook] { hook->call({}); });
}

void Application::removePhaseHook(uint32_t id) {
  auto it =
      std::find_if(hooks_.begin(), hooks_.end(), [id](const HookEntry& h) { return h.id == id; });
  if (it == hooks_.end()) return;
  Hook removed = std::move(it->hook);  // dies after the erase: its captures may remove hooks
  hooks_.erase(it);
}

void Application::runPhase(Phase phase) {
  switch (phase) {
    case Phase::Timers:
      TimerQueue::instance().runDue([](const TimerQueue::Callback& c) { guard(c); });
      break;
    case Phase::EnterFrame:
      events::EnterFrameBroadcaster::broadcast([](const std::function<void()>& c) { guard(c); });
      break;
    default:
      break;
  }
  // Hooks added by this phase's work wait for its next turn (ids only grow, and new hooks go
  // to the end); a hook may remove itself or others.
  const uint32_t limit = nextHookId_;
  for (size_t i = 0; i < hooks_.size() && hooks_[i].id < limit;) {
    const uint32_t id = hooks_[i].id;
    if (hooks_[i].phase == phase) {
      Hook hook = hooks_[i].hook;  // the hook may remove itself
      guard(hook);
    }
    // Hooks stay in id order: go on after this one, whatever its call removed.
    i = static_cast<size_t>(
        std::find_if(hooks_.begin(), hooks_.end(), [id](const HookEntry& h) { return h.id > id; }) -
        hooks_.begin());
  }
}

void Application::runFrame() {
  const double frameStart = Clock::now();
  caughtUpMs_ = 0;
  runPhase(Phase::Input);
  runPhase(Phase::Timers);
  // The step that the last catch-up left for want of time and that is still to come keeps its
  // chain in this frame's catch-up; otherwise the chain would wait for the next timer turn.
  const double now = Clock::now();
  if (!(leftoverDue_ > now && leftoverDue_ <= now + kCatchUpBudgetMs)) {
    timerMark_ = TimerQueue::instance().mark();
  }
  runPhase(Phase::EnterFrame);
  runPhase(Phase::Loads);
  catchUp(frameStart + std::min(kCatchUpBudgetMs, framePeriod() / 2));
  runPhase(Phase::Render);
  runPhase(Phase::Present);
}

void Application::catchUp(double end) {
  // A chain of zero-delay timeouts does not move the virtual clock: the turns are counted too.
  constexpr int kMaxTurns = 64;
  for (int turn = 0; turn < kMaxTurns; ++turn) {
    leftoverDue_ = TimerQueue::instance().nextDueSince(timerMark_);
    if (!reach(leftoverDue_, end)) return;
    runPhase(Phase::Timers);
    runPhase(Phase::Loads);
  }
}

bool Application::reach(double due, double end) {
  const double now = Clock::now();
  if (due > end || now >= end) return false;
  if (due <= now) return true;
  if (Clock::isVirtual()) {
    Clock::advance(due - now);
    caughtUpMs_ += due - now;
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(due - now));
  }
  return true;
}

double Application::framePeriod() {
  return 1000.0 / nativeStage().frameRate();
}

void Application::stepClock() {
  // The last frame's catch-up already covered part of the period.
  Clock::advance(framePeriod() - caughtUpMs_);
  caughtUpMs_ = 0;
}

void Application::alignVirtualClock() {
  if (!Clock::isVirtual()) return;
  const double now = Clock::now();
  Clock::advance(std::ceil(now / 1000) * 1000 - now);
  caughtUpMs_ = 0;
  leftoverDue_ = 0;
  timerMark_ = TimerQueue::instance().mark();
}

void Application::runFrames(int n) {
  for (int i = 0; i < n; ++i) {
    stepClock();
    runFrame();
  }
}

void Application::advance(double ms) {
  if (!(ms > 0)) return;
  runFrames(static_cast<int>(std::ceil(ms / framePeriod() - 1e-9)));
}

int Application::run() {
  double nextFrame = Clock::now();
  while (!exitRequested_) {
    if (Clock::isVirtual()) {
      stepClock();
    } else {
      // The wait for the next frame is idle time: the catch-up goes on in it.
      catchUp(nextFrame);
      double wait = nextFrame - Clock::now();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
      // A late frame starts the schedule afresh instead of rushing to catch up.
      nextFrame = std::max(nextFrame, Clock::now()) + framePeriod();
    }
    runFrame();
  }
  exitRequested_ = false;  // the request is consumed; a later run starts afresh
  return exitCode_;
}

void Application::guard(const std::function<void()>& callback) {
  try {
    callback();
  } catch (const runtime::Exception& e) {
    instance().reportUncaught(e.value());
  } catch (const std::exception& e) {
    instance().reportUncaught(runtime::Value(runtime::make<runtime::Error>(e.what())));
  }
}

void Application::reportUncaught(const runtime::Value& error) {
  auto event = runtime::make<events::UncaughtErrorEvent>(events::UncaughtErrorEvent::UNCAUGHT_ERROR,
                                                         true, true, error);
  bool unhandled = true;
  try {
    unhandled = uncaughtErrorEvents_->dispatchEvent(event);
  } catch (const std::exception& e) {
    // A failing error handler must not recurse into itself.
    std::cerr << "Error in uncaughtError handler: " << e.what() << "\n";
  }
  if (!unhandled) return;
  runtime::Error* err = error.as<runtime::Error>();
  std::cerr << (err ? err->getStackTrace() : error.toString()) << std::endl;
}

RUNTIME_DEFINE_CLASS(Application, "platform.app::Application",
                     c.base<events::EventDispatcher>()
                         .staticProperty("nativeApplication",
                                         [] { return runtime::Value(&Application::instance()); })
                         .accessor("applicationVersion", &Application::applicationVersion)
                         .method("exit", &Application::exit))

}  // namespace platform::app
