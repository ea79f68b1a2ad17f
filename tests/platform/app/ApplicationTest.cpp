/*
 * Checks the application's frame loop: phase order, hooks added or removed in mid-frame, errors
 * that escape a callback, leaving run(), and timers that fall due while a frame is still within
 * its time budget. The tests share the one Application instance; AppTest puts it on the virtual
 * clock and afterwards removes the hooks and timers registered through hook() and timeout().
 * Errors from hooks, timers and listeners go to uncaughtErrorEvents and do not end the loop. The
 * last tests cover activation, lookup by name, the native stage and the capabilities.
 */
#include "platform/app/Application.h"

#include <cmath>
#include <string>

#include "AppFixture.h"
#include "platform/app/Capabilities.h"
#include "platform/app/System.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "runtime/core/Error.h"

using namespace platform::app;
using platform::events::Event;
using platform::events::EventDispatcher;
using platform::events::UncaughtErrorEvent;
using runtime::fn;
using runtime::make;
using runtime::Value;

namespace {
using Log = std::vector<std::string>;
}

class ApplicationTest : public AppTest {};

TEST_F(ApplicationTest, AFrameRunsItsPhasesInOrder) {
  Log log;
  // Hooks added in reverse phase order still run in phase order.
  hook(Phase::Present, [&] { log.push_back("present"); });
  hook(Phase::Render, [&] { log.push_back("render"); });
  hook(Phase::Loads, [&] { log.push_back("loads"); });
  hook(Phase::EnterFrame, [&] { log.push_back("enterFrame hook"); });
  hook(Phase::Timers, [&] { log.push_back("timers hook"); });
  hook(Phase::Input, [&] { log.push_back("input"); });
  // A bare dispatcher is enough: ENTER_FRAME reaches its listeners without any display list.
  auto ticker = make<EventDispatcher>();
  ticker->addEventListener(Event::ENTER_FRAME, fn([&](Event*) { log.push_back("enterFrame"); }));
  // With no delay this is due in the first timer turn, which comes before the hooks of the Timers
  // phase. Enter-frame listeners likewise run before the EnterFrame hooks.
  timeout(setTimeout(fn([&] { log.push_back("timeout"); }), 0));
  app.runFrames(1);
  EXPECT_EQ(log, (Log{"input", "timeout", "timers hook", "enterFrame", "enterFrame hook", "loads",
                      "render", "present"}));
}

TEST_F(ApplicationTest, HooksRemovedDuringAFrameStopAtOnceAndNewOnesWaitForTheirTurn) {
  Log log;
  uint32_t render = hook(Phase::Render, [&] { log.push_back("render"); });
  bool added = false;
  hook(Phase::Input, [&] {
    log.push_back("input");
    // Render comes later in this same frame, so the removed hook must not run even once.
    app.removePhaseHook(render);
    // Added while the Input phase is running, so it first runs in the next frame. The flag keeps
    // later frames from adding more of them.
    if (!added) hook(Phase::Input, [&] { log.push_back("new input"); });
    added = true;
  });
  app.runFrames(1);
  EXPECT_EQ(log, (Log{"input"}));
  app.runFrames(1);
  EXPECT_EQ(log, (Log{"input", "input", "new input"}));
}

TEST_F(ApplicationTest, AHookWhoseReleaseRemovesOtherHooksIsRemovedSafely) {
  Log log;
  uint32_t other = hook(Phase::Render, [&] { log.push_back("other"); });
  // The callback's last copy dies inside removePhaseHook(first), which calls
  // removePhaseHook(other) while the outer removal is still under way. The hook list has to cope
  // with being changed from within.
  uint32_t first = hook(Phase::Render, releasing([&] { app.removePhaseHook(other); }));
  app.removePhaseHook(first);
  app.runFrames(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(ApplicationTest, FunctionHooksAndFramesWithoutRendering) {
  int calls = 0, frames = 0;
  // Passes a runtime function straight to addPhaseHook, since hook() only takes a std::function;
  // the id is stored by hand so that TearDown still removes it.
  hooks.push_back(app.addPhaseHook(Phase::Loads, fn([&] { ++calls; })));
  auto ticker = make<EventDispatcher>();
  ticker->addEventListener(Event::ENTER_FRAME, fn([&](Event*) { ++frames; }));
  app.runFrames(30);
  EXPECT_EQ(calls, 30);
  EXPECT_EQ(frames, 30);
}

TEST_F(ApplicationTest, EscapingErrorsBecomeUncaughtErrorEventsAndTheLoopGoesOn) {
  std::vector<Value> errors;
  app.uncaughtErrorEvents().addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR,
                                             fn([&](UncaughtErrorEvent* e) {
                                               errors.push_back(e->error());
                                               // Prevents the default action, which is to print the
                                               // error to stderr.
                                               e->preventDefault();
                                             }));
  int after = 0;
  hook(Phase::Input, [] { runtime::raise<runtime::RangeError>("out", 1125); });
  hook(Phase::Input, [] { throw std::runtime_error("native"); });
  // The thrown value is plain text and not an Error object, so the event has to carry it as it is.
  hook(Phase::Input, [] { throw runtime::Exception(Value("just text")); });
  // Comes after three hooks that throw in the same phase; it still runs once in each of the two
  // frames.
  hook(Phase::Input, [&] { ++after; });
  auto ticker = make<EventDispatcher>();
  ticker->addEventListener(Event::ENTER_FRAME, fn([](Event*) { throw std::logic_error("frame"); }));
  timeout(setTimeout(fn([] { runtime::raise<runtime::Error>("timer"); }), 0));
  testing::internal::CaptureStderr();
  app.runFrames(2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // every one was prevented
  EXPECT_EQ(after, 2);
  // Frame one gives three input errors, the timer's and the listener's; frame two gives the same
  // without the timer, whose timeout fires once: 5 + 4 = 9.
  ASSERT_EQ(errors.size(), 9u);
  auto* first = errors[0].as<runtime::RangeError>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->errorID(), 1125);
  EXPECT_NE(first->getStackTrace().find("out"), std::string::npos);
  // A standard C++ exception arrives wrapped in a runtime Error that has its what() text as the
  // message.
  auto* native = errors[1].as<runtime::Error>();
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->message(), "native");
  EXPECT_EQ(errors[2].toString(), "just text");
  EXPECT_EQ(errors[3].as<runtime::Error>()->message(), "timer");
  EXPECT_EQ(errors[4].as<runtime::Error>()->message(), "frame");
}

TEST_F(ApplicationTest, UnhandledErrorsArePrinted) {
  hook(Phase::Input, [] { runtime::raise<runtime::TypeError>("nobody listens", 1009); });
  testing::internal::CaptureStderr();
  app.runFrames(1);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("TypeError: Error #1009: nobody listens"), std::string::npos) << printed;
}

TEST_F(ApplicationTest, AFailingErrorHandlerIsReportedNotRepeated) {
  // This handler throws whenever it is called, so sending it its own error would never end. That
  // error is printed, and so is the first one, which nobody prevented.
  app.uncaughtErrorEvents().addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, fn([](Event*) {
                                               runtime::raise<runtime::Error>("handler broke");
                                             }));
  hook(Phase::Input, [] { runtime::raise<runtime::Error>("first"); });
  testing::internal::CaptureStderr();
  app.runFrames(1);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("handler broke"), std::string::npos);
  EXPECT_NE(printed.find("first"), std::string::npos);
}

TEST_F(ApplicationTest, RunLoopsUntilExitUnderTheVirtualClock) {
  int frames = 0;
  int start = getTimer();
  hook(Phase::Present, [&] {
    // Asks to leave during the last phase of frame six; the 3 becomes the return value of run().
    if (++frames == 6) app.exit(3);
  });
  EXPECT_EQ(app.run(), 3);
  EXPECT_EQ(frames, 6);
  // Six frames of 1000/60 ms make 100 ms.
  EXPECT_EQ(getTimer() - start, 100);
  // The request does not outlast run(), so the shared application can be run again by later tests.
  EXPECT_FALSE(app.exitRequested());
}

TEST_F(ApplicationTest, TimeoutsStartedAfterTheTimerTurnCatchUpWithinTheFrameBudget) {
  // A queue that loads one entry per timeout, each load reported in a "loads" phase.
  const double start = Clock::now();
  std::vector<int> stepsAt;  // whole milliseconds into the run
  bool loaded = true;        // the entry before the first one
  hook(Phase::Loads, [&] {
    // Reads the flag and clears it in one step, so only one timeout is pending at a time. The
    // timeout sets it again, and the next Loads phase then starts the following entry.
    if (!std::exchange(loaded, false)) return;
    timeout(setTimeout(fn([&] {
                         stepsAt.push_back(static_cast<int>(std::lround(Clock::now() - start)));
                         loaded = true;
                       }),
                       1));
  });
  app.runFrames(2);
  // Frame 1 at 1000/60 ms: the steps due 1..8 ms after its start; frame 2 at 2000/60 ms: the
  // step left over (due 9 ms after frame 1) in its timer turn, then 8 more within its budget.
  const int f1 = static_cast<int>(std::lround(1000.0 / 60)),
            f2 = static_cast<int>(std::lround(2000.0 / 60));
  // With f1 = 17 and f2 = 33 the steps are expected at 18 to 25, then 33, then 34 to 41.
  std::vector<int> expected;
  for (int ms = 1; ms <= 8; ++ms) expected.push_back(f1 + ms);
  expected.push_back(f2);
  for (int ms = 1; ms <= 8; ++ms) expected.push_back(f2 + ms);
  EXPECT_EQ(stepsAt, expected);
  // The frames keep their times.
  EXPECT_NEAR(Clock::now() - start, 2 * 1000.0 / 60 + 8, 1e-9);
  // The clock rests 8 ms past the last frame's start, yet the next frame still begins on its own
  // beat: 50 + 8 = 58 ms.
  app.runFrames(1);
  EXPECT_NEAR(Clock::now() - start, 3 * 1000.0 / 60 + 8, 1e-9);
}

TEST_F(ApplicationTest, AStepLeftByTheCatchUpThatFallsDueAfterTheNextTimerTurnStillCatchesUp) {
  // Two loads: the first step 7 ms after the frame's loads, the second 10 ms after the first.
  app.runFrames(1);  // frames from here on start a whole period apart
  const double start = Clock::now();
  std::vector<double> stepsAt;
  std::vector<double> delays{7, 10};
  bool loaded = true;
  hook(Phase::Loads, [&] {
    // The size check ends the chain after the second step and keeps the index below within delays.
    if (!std::exchange(loaded, false) || stepsAt.size() == delays.size()) return;
    timeout(setTimeout(fn([&] {
                         stepsAt.push_back(Clock::now() - start);
                         loaded = true;
                       }),
                       delays[stepsAt.size()]));
  });
  app.runFrames(2);
  // Frame 1's catch-up ends 8 ms in, with the second step due 17 ms in: a third of a millisecond
  // after frame 2's timer turn, in frame 2's own catch-up rather than a frame later.
  const double f1 = 1000.0 / 60, f2 = 2000.0 / 60;
  ASSERT_EQ(stepsAt.size(), 2u);
  EXPECT_NEAR(stepsAt[0], f1 + 7, 1e-9);
  // The second timeout starts at 23.67 ms and is due at 33.67: just after frame 2 begins at 33.33,
  // and well before its budget ends at 41.33.
  EXPECT_NEAR(stepsAt[1], f1 + 17, 1e-9);
  EXPECT_LT(stepsAt[1], f2 + 8);
}

TEST_F(ApplicationTest, AnAlignedRunReadsTheSameClockAtItsFramesWhereverTheClockStood) {
  // Two runs after different histories, one left inside a frame's catch-up: once aligned, each
  // starts on a whole second and its frames read the same whole milliseconds past it.
  auto run = [&](double history, bool catchUpPending) {
    // Both histories hold fractions of a millisecond, so without alignment the frames would round
    // to different whole milliseconds.
    Clock::advance(history);
    if (catchUpPending) {
      timeout(setTimeout(fn([] {}), 3));
      // Starts a new timeout in each Loads phase, so the frame ends with the clock inside its
      // catch-up and a timer still pending.
      hook(Phase::Loads, [this] { timeout(setTimeout(fn([] {}), 5)); });
      app.runFrames(1);
      // The hook must go before the measured frames, or it would keep starting timeouts in them.
      // Clearing the list stops TearDown from removing the same ids again.
      for (uint32_t id : hooks) app.removePhaseHook(id);
      hooks.clear();
    }
    app.alignVirtualClock();
    const double start = Clock::now();
    // The first reading is the distance from a whole second, expected to be 0.
    std::vector<int> readings{static_cast<int>(std::fmod(start, 1000))};
    for (int frame = 0; frame < 6; ++frame) {
      app.runFrames(1);
      readings.push_back(platform::app::getTimer() - static_cast<int>(start));
    }
    return readings;
  };
  // Multiples of 1000/60 rounded down: 16.67 gives 16, 33.33 gives 33 and 66.67 gives 66.
  const std::vector<int> expected{0, 16, 33, 50, 66, 83, 100};
  EXPECT_EQ(run(1234.567, false), expected);
  EXPECT_EQ(run(0.25, true), expected);
}

TEST_F(ApplicationTest, InRealTimeTheCatchUpGoesOnWhileTheLoopWaitsForTheNextFrame) {
  // The steps depend on real waiting here, so the test checks only that some ran in the waits, not
  // how many.
  Clock::setVirtual(false);
  Log log;
  bool loaded = true;
  hook(Phase::Loads, [&] {
    if (!std::exchange(loaded, false)) return;
    timeout(setTimeout(fn([&] {
                         log.push_back("step");
                         loaded = true;
                       }),
                       1));
  });
  hook(Phase::Input, [&] { log.push_back("input"); });
  int frames = 0;
  hook(Phase::Present, [&] {
    log.push_back("present");
    if (++frames == 3) app.exit();
  });
  app.run();
  Clock::setVirtual(true);
  // A frame's own turns stop at half its period; the rest of the steps run in the wait.
  int stepsInWaits = 0;
  // Counts the steps logged between one frame's present and the next frame's input. With present
  // at index 5 and input at 8, that is 8 - 5 - 1 = 2. Setting lastPresent to log.size() means no
  // present is open, so an input without one counts nothing.
  for (size_t i = 0, lastPresent = log.size(); i < log.size(); ++i) {
    if (log[i] == "present") lastPresent = i;
    if (log[i] == "input" && lastPresent < i) {
      stepsInWaits += static_cast<int>(i - lastPresent - 1);
      lastPresent = log.size();
    }
  }
  EXPECT_GT(stepsInWaits, 0);
}

TEST_F(ApplicationTest, ActivateAndDeactivateAreDispatchedOnChange) {
  Log log;
  app.addEventListener(Event::ACTIVATE, fn([&](Event* e) { log.push_back(e->type()); }));
  app.addEventListener(Event::DEACTIVATE, fn([&](Event* e) { log.push_back(e->type()); }));
  app.activate();
  app.deactivate();
  app.deactivate();
  app.activate();
  // The application counts as active from the start, so the first activate() is silent, as is the
  // second deactivate().
  EXPECT_EQ(log, (Log{"deactivate", "activate"}));
}

TEST_F(ApplicationTest, ReachableByNameLikeThePlatformsApplication) {
  const runtime::ClassInfo* info = runtime::ClassInfo::forName("platform.app::Application");
  ASSERT_NE(info, nullptr);
  // The lookup returns a const class, but getProperty needs a non-const one.
  Value instance = const_cast<runtime::ClassInfo*>(info)->getProperty("nativeApplication");
  EXPECT_EQ(instance.as<Application>(), &app);
  app.setApplicationVersion("1.2.3");
  EXPECT_EQ(instance.asObject()->getProperty("applicationVersion").toString(), "1.2.3");
}

TEST_F(ApplicationTest, NativeStageResizesWithAnEvent) {
  NativeStage& stage = app.nativeStage();
  int resizes = 0;
  stage.addEventListener(Event::RESIZE, fn([&](Event*) { ++resizes; }));
  int w = stage.stageWidth(), h = stage.stageHeight();
  // Setting the size it already has sends no event, so only the change to 320 by 480 counts.
  stage.setSize(w, h);
  stage.setSize(320, 480);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(stage.getProperty("stageWidth").toNumber(), 320);
  // The stage is shared with other tests, so its size is restored. This sends one more event,
  // after the count was checked.
  stage.setSize(w, h);
  stage.removeAllEventListeners();
  EXPECT_EQ(stage.frameRate(), 60);
  EXPECT_NEAR(app.framePeriod(), 1000.0 / 60, 1e-12);
}

TEST(Capabilities, DescribeTheDesktopRuntime) {
  EXPECT_EQ(Capabilities::playerType(), "Desktop");
  EXPECT_FALSE(Capabilities::manufacturer().empty());
  // The arguments are density, width and height, in that order.
  Capabilities::setScreen(160, 1536, 2048);
  EXPECT_EQ(Capabilities::screenDPI(), 160);
  EXPECT_EQ(Capabilities::screenResolutionY(), 2048);
  EXPECT_GT(System::totalMemory(), 0u);
}
