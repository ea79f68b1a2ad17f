/*
 * Checks how dispatchers come to receive the frame event. A dispatcher is on a shared static list
 * while it has an ENTER_FRAME listener, and broadcast goes through that list, running the delivery
 * for each dispatcher inside a guard function passed by the caller. The list may already hold
 * other entries, so the tests compare its size with a count taken at their start.
 */
#include "platform/events/EnterFrameBroadcaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/events/EventPhase.h"

using namespace platform::events;
using runtime::fn;
using runtime::make;
using runtime::Ref;

namespace {
const EnterFrameBroadcaster::Guard kPlain = [](const std::function<void()>& f) { f(); };
}

TEST(EnterFrameBroadcaster, ReachesEveryListeningDispatcherInRegistrationOrder) {
  std::vector<std::string> log;
  auto a = make<EventDispatcher>();
  auto b = make<EventDispatcher>();
  auto c = make<EventDispatcher>();
  size_t before = EnterFrameBroadcaster::size();
  // Listening first puts b ahead of a, although a was created earlier and has a listener of higher
  // priority: priority orders listeners within one dispatcher, not between dispatchers.
  b->addEventListener(Event::ENTER_FRAME, fn([&](Event* e) {
                        EXPECT_EQ(e->eventPhase(), EventPhase::AT_TARGET);
                        log.push_back("b");
                      }));
  a->addEventListener(Event::ENTER_FRAME, fn([&](Event*) { log.push_back("a-low"); }), false, -1);
  a->addEventListener(Event::ENTER_FRAME, fn([&](Event*) { log.push_back("a-high"); }), false, 1);
  c->addEventListener(Event::COMPLETE, fn([&](Event*) { log.push_back("c"); }));
  // Dispatchers are counted, not listeners: a counts once for its two, and c, which has no frame
  // listener, is left out.
  EXPECT_EQ(EnterFrameBroadcaster::size(), before + 2);
  EnterFrameBroadcaster::broadcast(kPlain);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a-high", "a-low"}));
}

TEST(EnterFrameBroadcaster, RemovingTheLastListenerOrDyingLeavesTheBroadcast) {
  size_t before = EnterFrameBroadcaster::size();
  int calls = 0;
  auto listener = fn([&](Event*) { ++calls; });
  auto a = make<EventDispatcher>();
  a->addEventListener(Event::ENTER_FRAME, listener);
  auto b = make<EventDispatcher>();
  b->addEventListener(Event::ENTER_FRAME, listener);
  EXPECT_EQ(EnterFrameBroadcaster::size(), before + 2);
  a->removeEventListener(Event::ENTER_FRAME, listener);
  // This was the last reference to b, so its destruction has to take it off the list, or the
  // broadcast would reach a dead object.
  b.reset();
  EXPECT_EQ(EnterFrameBroadcaster::size(), before);
  EnterFrameBroadcaster::broadcast(kPlain);
  EXPECT_EQ(calls, 0);
}

TEST(EnterFrameBroadcaster, DispatchersJoiningDuringABroadcastWaitForTheNext) {
  std::vector<std::string> log;
  auto late = make<EventDispatcher>();
  auto first = make<EventDispatcher>();
  auto lateListener = fn([&](Event*) { log.push_back("late"); });
  first->addEventListener(Event::ENTER_FRAME, fn([&](Event*) {
                            log.push_back("first");
                            // This also runs in the second broadcast, but the function is already
                            // registered and is kept once, so late is logged a single time.
                            late->addEventListener(Event::ENTER_FRAME, lateListener);
                          }));
  EnterFrameBroadcaster::broadcast(kPlain);
  EnterFrameBroadcaster::broadcast(kPlain);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(EnterFrameBroadcaster, EachDispatcherRunsInsideTheGuard) {
  auto a = make<EventDispatcher>();
  auto b = make<EventDispatcher>();
  int calls = 0;
  a->addEventListener(Event::ENTER_FRAME, fn([](Event*) { throw std::runtime_error("boom"); }));
  b->addEventListener(Event::ENTER_FRAME, fn([&](Event*) { ++calls; }));
  int caught = 0;
  // As a joined first, its error would keep b from being reached if the guard wrapped the
  // broadcast as a whole.
  EnterFrameBroadcaster::broadcast([&](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception&) {
      ++caught;
    }
  });
  EXPECT_EQ(caught, 1);
  EXPECT_EQ(calls, 1);
}
