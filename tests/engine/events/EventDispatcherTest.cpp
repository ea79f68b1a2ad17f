/*
 * Pins down the order and lifetime rules of event dispatch: which listeners run, with what
 * arguments, along which bubble chain, and what state an event is left in. Listeners write what
 * they hear into local variables, which are compared after the dispatch. A dispatch works on the
 * listeners and parents as they were when it started, so changes made by a listener show in the
 * next one. Events created by dispatchEventWith come from a static pool shared by the tests, so
 * pool checks compare with a size measured just before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/ResizeEvent.h"
#include "platform/geom/Point.h"
#include "runtime/core/Error.h"

namespace {

using engine::events::Event;
using engine::events::EventDispatcher;
using runtime::fn;
using runtime::make;
using runtime::Ref;
using runtime::Value;

TEST(EventDispatcherTest, SameListenerIsKeptOnceAndArgumentsFollowTheDeclaredCount) {
  auto d = make<EventDispatcher>();
  std::vector<std::string> calls;
  // The three listeners differ in the number of parameters, and each receives as many arguments as
  // it declares: none, the event, or the event and its data.
  auto none = fn([&] { calls.push_back("none"); });
  auto one = fn([&](Value e) { calls.push_back(e.as<Event>()->type()); });
  auto two = fn([&](Value, Value data) { calls.push_back(data.toString()); });
  d->addEventListener("x", none);
  d->addEventListener("x", none);
  d->addEventListener("x", one);
  d->addEventListener("x", two);
  d->dispatchEventWith("x", false, 7);
  // Listeners run in the order they were added; the second registration of the same one had no
  // effect.
  EXPECT_EQ(calls, (std::vector<std::string>{"none", "x", "7"}));
  d->removeEventListener("x", none);
  calls.clear();
  d->dispatchEventWith("x");
  EXPECT_EQ(calls.size(), 2u);
}

TEST(EventDispatcherTest, RemovedListenerStillRunsInTheCurrentDispatchAndAddedOneDoesNot) {
  auto d = make<EventDispatcher>();
  int later = 0, added = 0;
  auto laterFn = fn([&] { ++later; });
  auto addedFn = fn([&] { ++added; });
  d->addEventListener("x", fn([&] {
                        d->removeEventListener("x", laterFn);
                        d->addEventListener("x", addedFn);
                      }));
  d->addEventListener("x", laterFn);
  // The first listener removes one that is still to come and adds another, yet this dispatch runs
  // the list it began with.
  d->dispatchEventWith("x");
  EXPECT_EQ(later, 1);
  EXPECT_EQ(added, 0);
  // The first listener runs again: removing an absent listener does nothing, and adding addedFn a
  // second time keeps it once.
  d->dispatchEventWith("x");
  EXPECT_EQ(later, 1);
  EXPECT_EQ(added, 1);
}

TEST(EventDispatcherTest, BubblingStopsAsAskedAndUsesTheChainFixedAtTheStart) {
  auto parent = make<engine::display::Sprite>();
  auto child = make<engine::display::Sprite>();
  auto other = make<engine::display::Sprite>();
  parent->addChild(child.get());
  std::vector<std::string> calls;
  // The event's data tells this listener whether to stop the event, so one listener serves both
  // dispatches.
  child->addEventListener("b", fn([&](Value e) {
                            calls.push_back("child");
                            other->addChild(parent.get());  // reparenting does not matter
                            if (e.as<Event>()->data().toBoolean()) e.as<Event>()->stopPropagation();
                          }));
  child->addEventListener("b", fn([&] { calls.push_back("child2"); }));
  parent->addEventListener("b", fn([&] { calls.push_back("parent"); }));
  other->addEventListener("b", fn([&] { calls.push_back("other"); }));
  // The parent moves under other during this dispatch, but other is not in the chain and hears
  // nothing.
  child->dispatchEventWith("b", true, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"child", "child2", "parent"}));
  calls.clear();
  // Stopping propagation lets the remaining listeners of the same object finish and ends the climb
  // to the parent.
  child->dispatchEventWith("b", true, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"child", "child2"}));
}

TEST(EventDispatcherTest, ReDispatchRestoresTheOuterTarget) {
  auto first = make<EventDispatcher>();
  auto second = make<EventDispatcher>();
  EventDispatcher* inner = nullptr;
  EventDispatcher* afterwards = nullptr;
  second->addEventListener("x", fn([&](Value e) { inner = e.as<Event>()->target(); }));
  first->addEventListener("x", fn([&](Value e) {
                            // The same event object is sent on from inside a listener, so its
                            // target changes to second and must be set back before this listener
                            // goes on.
                            second->dispatchEvent(*e.as<Event>());
                            afterwards = e.as<Event>()->target();
                          }));
  auto event = make<Event>("x");
  first->dispatchEvent(*event);
  EXPECT_EQ(inner, second.get());
  EXPECT_EQ(afterwards, first.get());
  // An event the caller made keeps its target after the dispatch, unlike a pooled one.
  EXPECT_EQ(event->target(), first.get());
}

TEST(EventDispatcherTest, AThrowingListenerStillReturnsPooledEventsAndRestoresTheTarget) {
  auto first = make<EventDispatcher>();
  auto second = make<EventDispatcher>();
  second->addEventListener("x", fn([] { runtime::raise("boom"); }));
  first->addEventListener("x", fn([&](Value e) {
                            // The exception is caught here, so the outer dispatch continues and
                            // the target can be checked after the failed inner one.
                            EXPECT_THROW(second->dispatchEvent(*e.as<Event>()), runtime::Exception);
                            EXPECT_EQ(e.as<Event>()->target(), first.get());
                          }));
  // This dispatch ends normally and puts its event into the pool, which guarantees at least one
  // entry for the count below.
  first->dispatchEventWith("x");
  const size_t pooled = Event::poolSize();
  // The event taken from the pool must go back even when the exception leaves the dispatch;
  // otherwise the count would drop by one.
  EXPECT_THROW(second->dispatchEventWith("x"), runtime::Exception);
  EXPECT_EQ(Event::poolSize(), pooled);
  EXPECT_GE(pooled, 1u);
}

TEST(EventDispatcherTest, PoolIsUsedOnlyWhenSomebodyCanHear) {
  auto d = make<EventDispatcher>();
  // Puts at least one event into the pool, so that a dispatch has something to take.
  Event::toPool(make<Event>("spare"));
  const size_t pooled = Event::poolSize();
  d->dispatchEventWith("nobody");
  EXPECT_EQ(Event::poolSize(), pooled);
  Event* seen = nullptr;
  d->addEventListener("x", fn([&](Value e) { seen = e.as<Event>(); }));
  d->dispatchEventWith("x", false, 3);
  ASSERT_NE(seen, nullptr);
  // The pointer can still be read because the pool holds the event. Target and data are cleared on
  // return, so a pooled event keeps no objects alive.
  EXPECT_EQ(seen->target(), nullptr);
  EXPECT_TRUE(seen->data().isNull());
}

TEST(EventDispatcherTest, RemoveEventListenersWithEmptyTypeRemovesEverything) {
  auto d = make<EventDispatcher>();
  d->addEventListener("a", fn([] {}));
  d->addEventListener("b", fn([] {}));
  // An empty type stands for every type and is not looked up as a name.
  d->removeEventListeners(std::string());
  EXPECT_FALSE(d->hasEventListener("a"));
  EXPECT_FALSE(d->hasEventListener("b"));
}

TEST(EventTest, TextsAndDataOfTheEventKinds) {
  EXPECT_EQ(make<Event>("added", true)->toString(), "[Event type=\"added\" bubbles=true]");
  auto key = make<engine::events::KeyboardEvent>("keyDown", 0, 65);
  EXPECT_EQ(key->toString(), "[KeyboardEvent type=\"keyDown\" bubbles=false]");
  // The data is the last constructor argument, 65, and not the 0 before it.
  EXPECT_EQ(key->data().toNumber(), 65);
  auto resize = make<engine::events::ResizeEvent>("resize", 1024, 768);
  EXPECT_EQ(resize->width(), 1024);
  EXPECT_EQ(resize->height(), 768);
  // The new size also travels as a point, with the width in x.
  EXPECT_EQ(resize->data().as<platform::geom::Point>()->x, 1024);
  auto frame = make<engine::events::EnterFrameEvent>("enterFrame", 0.016);
  EXPECT_DOUBLE_EQ(frame->passedTime(), 0.016);
  // Reset replaces the data of an existing event, and the passed time follows it.
  frame->reset("enterFrame", false, 0.5);
  EXPECT_DOUBLE_EQ(frame->passedTime(), 0.5);
}

}  // namespace
