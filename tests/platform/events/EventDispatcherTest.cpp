/*
 * Pins down the dispatch rules: listener order, duplicates, changes made in mid-dispatch, the
 * three event phases, weak and strong listeners, and errors. A typical test registers functions
 * that append a name to a local log, dispatches an event and compares the log with the expected
 * order. Node supplies the parent chain for the phase tests, and Listener counts calls and deaths
 * to show who keeps whom alive. Unregisters and ownedListener build the awkward case in which
 * freeing one listener calls back into the dispatcher that is dropping it.
 */
#include "platform/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/EventPhase.h"
#include "runtime/core/Error.h"

using namespace platform::events;
using runtime::fn;
using runtime::make;
using runtime::Ref;

namespace {

using Log = std::vector<std::string>;

// The name is copied into the function, but the log is captured by reference and so must outlive
// any dispatch that reaches this listener.
Ref<runtime::Function> logger(Log& log, std::string name) {
  return fn([&log, name](Event*) { log.push_back(name); });
}

// A dispatcher in a small tree, as the native display list builds them.
class Node : public EventDispatcher {
 public:
  explicit Node(std::string name, Node* parent = nullptr) : name(std::move(name)), parent(parent) {}
  std::string name;
  // Not owned: the test has to hold the parent itself for as long as the child dispatches.
  Node* parent;

 protected:
  // The dispatcher climbs through this to find the capture and bubble path; a null parent ends the
  // chain.
  EventDispatcher* eventParent() const override { return parent; }
};

// Listens with a bound method; counts its own deaths and calls.
struct Listener : runtime::Object {
  explicit Listener(int* deaths) : deaths(deaths) {}
  ~Listener() override { ++*deaths; }
  void onEvent(Event*) { ++calls; }
  // Points to a counter outside the object, so that the count can still be read after the object
  // is gone.
  int* deaths;
  int calls = 0;
};

// Unregisters a listener of its dispatcher when it dies, as an owner held only by its own
// listener does when that listener goes.
struct Unregisters : runtime::Object {
  Unregisters(EventDispatcher& d, std::string type, Ref<runtime::Function> listener)
      : d(d), type(std::move(type)), listener(std::move(listener)) {}
  // Runs while the dispatcher is letting go of its listeners, so this call re-enters it from
  // removeAllEventListeners or from its destructor.
  ~Unregisters() override { d.removeEventListener(type, listener); }
  // A plain reference on purpose of ownership: a Ref would close a cycle from dispatcher to
  // listener to owner and back, and none of them would be freed.
  EventDispatcher& d;
  std::string type;
  Ref<runtime::Function> listener;
};

// A listener holding the only reference to an owner that removes `other` when it dies.
Ref<runtime::Function> ownedListener(EventDispatcher& d, const std::string& type,
                                     Ref<runtime::Function> other) {
  auto owner = make<Unregisters>(d, type, std::move(other));
  return fn([owner](Event*) {});
}

}  // namespace

TEST(EventDispatcher, PrioritiesRunHigherFirstAndEqualOnesInAddOrder) {
  auto d = make<EventDispatcher>();
  Log log;
  // The number in a name is its priority, so the expected log reads 5, 5, 0, 0, -1, with ties in
  // the order of adding.
  d->addEventListener("x", logger(log, "a0"), false, 0);
  d->addEventListener("x", logger(log, "b5"), false, 5);
  d->addEventListener("x", logger(log, "c0"), false, 0);
  d->addEventListener("x", logger(log, "d-1"), false, -1);
  d->addEventListener("x", logger(log, "e5"), false, 5);
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (Log{"b5", "e5", "a0", "c0", "d-1"}));
}

TEST(EventDispatcher, TheSameListenerIsKeptOncePerPhase) {
  auto d = make<EventDispatcher>();
  int deaths = 0;
  auto l = make<Listener>(&deaths);
  d->addEventListener("x", runtime::method(l, &Listener::onEvent));
  // This is a new function object for the same object and method, and it has to be recognised as
  // the listener already present. The second add therefore brings no second call, even with
  // another priority.
  d->addEventListener("x", runtime::method(l, &Listener::onEvent), false, 10);
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(l->calls, 1);
  // A capture registration is a different one, but capture listeners do not hear the target.
  d->addEventListener("x", runtime::method(l, &Listener::onEvent), true);
  // Without the capture flag this removes just the first registration. The capture one remains,
  // which is why a listener is still reported although the next dispatch calls nothing.
  d->removeEventListener("x", runtime::method(l, &Listener::onEvent));
  EXPECT_TRUE(d->hasEventListener("x"));
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(l->calls, 1);
  d->removeEventListener("x", runtime::method(l, &Listener::onEvent), true);
  EXPECT_FALSE(d->hasEventListener("x"));
}

TEST(EventDispatcher, ListenersAddedDuringDispatchWaitAndRemovedOnesDoNotRun) {
  auto d = make<EventDispatcher>();
  Log log;
  Ref<runtime::Function> second = logger(log, "second");
  Ref<runtime::Function> late = logger(log, "late");
  // Declared before it is assigned, so that the lambda can reach its own function through the
  // captured reference.
  Ref<runtime::Function> self;
  self = fn([&](Event*) {
    log.push_back("self");
    d->removeEventListener("x", self);    // itself
    d->removeEventListener("x", second);  // one still to come
    d->addEventListener("x", late);       // joins from the next dispatch on
  });
  d->addEventListener("x", self);
  d->addEventListener("x", second);
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (Log{"self"}));
  // In the first round self removed both itself and second, so this round adds nothing but late.
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (Log{"self", "late"}));
  self.reset();
}

TEST(EventDispatcher, DispatchInsideDispatchRunsToCompletionFirst) {
  auto d = make<EventDispatcher>();
  Log log;
  int depth = 0;
  d->addEventListener("x", fn([&](Event* e) {
                        log.push_back("a" + std::to_string(depth));
                        // Just the outermost call nests. After a0 the inner x runs to its end as
                        // a1 and b, then y runs, and only then does the outer dispatch reach its
                        // own b.
                        if (depth++ == 0) {
                          d->dispatchEvent(Ref<Event>(e));  // the same event again: it is cloned
                          d->dispatchEvent(make<Event>("y"));
                        }
                      }));
  d->addEventListener("x", logger(log, "b"));
  d->addEventListener("y", logger(log, "y"));
  auto event = make<Event>("x");
  d->dispatchEvent(event);
  EXPECT_EQ(log, (Log{"a0", "a1", "b", "y", "b"}));
}

TEST(EventDispatcher, RedispatchingSendsACloneWithTheSameData) {
  auto d = make<EventDispatcher>();
  std::vector<Ref<Event>> seen;
  // Stores counted references, so that the clone outlives its dispatch and can be examined
  // afterwards.
  d->addEventListener("x", fn([&](Ref<Event> e) { seen.push_back(e); }));
  auto event = make<Event>("x", true, true);
  d->dispatchEvent(event);
  d->dispatchEvent(event);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], event);
  EXPECT_NE(seen[1], event);
  EXPECT_TRUE(seen[1]->bubbles());
  EXPECT_TRUE(seen[1]->cancelable());
}

TEST(EventDispatcher, WeakLambdaListenersDieWithTheirLastReference) {
  auto d = make<EventDispatcher>();
  int calls = 0;
  auto weak = fn([&](Event*) { ++calls; });
  // The last argument makes the registration weak: the dispatcher does not keep the function
  // alive, which leaves this variable as its owner.
  d->addEventListener("x", weak, false, 0, true);
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(calls, 1);
  weak.reset();
  // An expired registration stops counting at once, with no dispatch needed in between to clear it
  // out.
  EXPECT_FALSE(d->hasEventListener("x"));
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, AWeakBoundMethodLivesAsLongAsItsObject) {
  auto d = make<EventDispatcher>();
  int deaths = 0;
  auto l = make<Listener>(&deaths);
  // The bound function is a temporary that the test does not keep. A weak reference to the
  // function alone would expire before the dispatch, so the registration has to follow the life of
  // the object instead.
  d->addEventListener("x", runtime::method(l, &Listener::onEvent), false, 0, true);
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(l->calls, 1);
  d->removeEventListener("x", runtime::method(l, &Listener::onEvent));
  EXPECT_FALSE(d->hasEventListener("x"));
  d->addEventListener("x", runtime::method(l, &Listener::onEvent), false, 0, true);
  l.reset();  // the weak registration does not keep it
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(d->hasEventListener("x"));
  d->dispatchEvent(make<Event>("x"));
}

TEST(EventDispatcher, AStrongBoundMethodKeepsItsObject) {
  auto d = make<EventDispatcher>();
  int deaths = 0;
  auto l = make<Listener>(&deaths);
  d->addEventListener("x", runtime::method(l, &Listener::onEvent));
  // Still valid after the reset below, because the strong registration now holds the object; it
  // ends with the dispatcher.
  Listener* raw = l.get();
  l.reset();
  EXPECT_EQ(deaths, 0);
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(raw->calls, 1);
  d.reset();
  EXPECT_EQ(deaths, 1);
}

TEST(EventDispatcher, CaptureTargetAndBubblePhasesFollowTheParentChain) {
  auto root = make<Node>("root");
  auto mid = make<Node>("mid", root.get());
  auto leaf = make<Node>("leaf", mid.get());
  Log log;
  for (Node* n : {root.get(), mid.get(), leaf.get()}) {
    for (bool capture : {true, false}) {
      n->addEventListener(
          "x", fn([&log, n, capture](Event* e) {
            auto* current = static_cast<Node*>(e->currentTarget().get());
            EXPECT_EQ(current, n);
            log.push_back(n->name + (capture ? ":c" : ":b") + std::to_string(e->eventPhase()));
          }),
          capture);
    }
  }
  leaf->dispatchEvent(make<Event>("x", true));
  // The digit is the event phase: 1 for capture, 2 at the target, 3 for bubbling. The leaf's
  // capture listener is absent because the target runs its non-capture listeners only.
  EXPECT_EQ(log, (Log{"root:c1", "mid:c1", "leaf:b2", "mid:b3", "root:b3"}));
  log.clear();
  // An event that does not bubble still passes down through the capture phase; only the way back
  // up is missing.
  leaf->dispatchEvent(make<Event>("x", false));
  EXPECT_EQ(log, (Log{"root:c1", "mid:c1", "leaf:b2"}));
  EXPECT_TRUE(leaf->willTrigger("x"));
  EXPECT_FALSE(leaf->willTrigger("y"));
  root->addEventListener("y", logger(log, "y"));
  // willTrigger also looks at the ancestors, whereas hasEventListener below asks about the leaf
  // alone.
  EXPECT_TRUE(leaf->willTrigger("y"));
  EXPECT_FALSE(leaf->hasEventListener("y"));
}

TEST(EventDispatcher, StopPropagationFinishesTheCurrentNodeAndImmediateStopsAtOnce) {
  struct Case {
    bool immediate;
    Log expected;
  };
  // Both calls keep the event from bubbling up to root. They differ at the leaf, where the plain
  // stop still lets leaf2 run.
  for (const Case& c : {Case{false, {"leaf1", "leaf2"}}, Case{true, {"leaf1"}}}) {
    auto root = make<Node>("root");
    auto leaf = make<Node>("leaf", root.get());
    Log log;
    leaf->addEventListener("x", fn([&](Event* e) {
                             log.push_back("leaf1");
                             if (c.immediate)
                               e->stopImmediatePropagation();
                             else
                               e->stopPropagation();
                           }));
    leaf->addEventListener("x", logger(log, "leaf2"));
    root->addEventListener("x", logger(log, "root"));
    leaf->dispatchEvent(make<Event>("x", true));
    EXPECT_EQ(log, c.expected);
  }
}

TEST(EventDispatcher, StopPropagationInCaptureKeepsTheTargetFromHearing) {
  auto root = make<Node>("root");
  auto leaf = make<Node>("leaf", root.get());
  Log log;
  root->addEventListener("x", fn([&](Event* e) {
                           log.push_back("root");
                           e->stopPropagation();
                         }),
                         true);
  leaf->addEventListener("x", logger(log, "leaf"));
  leaf->dispatchEvent(make<Event>("x", true));
  // Capture goes from the root downwards, so stopping there ends the dispatch before the leaf has
  // its turn.
  EXPECT_EQ(log, (Log{"root"}));
}

TEST(EventDispatcher, PreventDefaultCountsOnlyForCancelableEvents) {
  auto d = make<EventDispatcher>();
  d->addEventListener("x", fn([](Event* e) { e->preventDefault(); }));
  // A false result reports that the default was prevented; for an event that is not cancelable the
  // same listener has no effect.
  EXPECT_FALSE(d->dispatchEvent(make<Event>("x", false, true)));
  EXPECT_TRUE(d->dispatchEvent(make<Event>("x", false, false)));
}

TEST(EventDispatcher, AWrappingDispatcherReportsItsOwnerAsTarget) {
  auto owner = make<runtime::Object>();
  auto d = make<EventDispatcher>(owner.get());
  runtime::Object* target = nullptr;
  d->addEventListener("x", fn([&](Event* e) { target = e->target().get(); }));
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(target, owner.get());
}

TEST(EventDispatcher, AListenerMayReleaseItsDispatcher) {
  auto d = make<EventDispatcher>();
  // Once d is reset this is the last reference the test holds, and the first listener drops it in
  // mid-dispatch. The dispatcher has to keep itself alive until the dispatch ends, or the second
  // listener could not run.
  Ref<EventDispatcher> holder = d;
  Log log;
  d->addEventListener("x", fn([&](Event*) { holder.reset(); }));
  d->addEventListener("x", logger(log, "after"));
  // Must not be used after dispatchEvent returns, as the dispatcher may be gone by then.
  EventDispatcher* raw = d.get();
  d.reset();
  raw->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (Log{"after"}));
}

TEST(EventDispatcher, NullArgumentsAreTypeErrors) {
  auto d = make<EventDispatcher>();
  // The unary plus turns the lambdas, which capture nothing, into plain function pointers. Their
  // closure types differ, and the list needs one common type.
  for (auto call : {+[](EventDispatcher& d) { d.addEventListener("x", nullptr); },
                    +[](EventDispatcher& d) { d.dispatchEvent(nullptr); }}) {
    try {
      call(*d);
      ADD_FAILURE() << "no error";
    } catch (const runtime::Exception& e) {
      ASSERT_NE(e.error(), nullptr);
      EXPECT_EQ(e.error()->errorID(), 2007);
    }
  }
}

TEST(EventDispatcher, AListenerErrorLeavesTheDispatch) {
  auto d = make<EventDispatcher>();
  Log log;
  d->addEventListener("x", fn([](Event*) { runtime::raise<runtime::Error>("boom"); }));
  d->addEventListener("x", logger(log, "after"));
  // The error goes straight to the caller and the listeners that follow are skipped.
  EXPECT_THROW(d->dispatchEvent(make<Event>("x")), runtime::Exception);
  EXPECT_TRUE(log.empty());
  // The dispatcher still works afterwards.
  d->removeAllEventListeners();
  d->addEventListener("x", logger(log, "again"));
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (Log{"again"}));
}

TEST(EventDispatcher, ListenersAreReachableByName) {
  auto d = make<EventDispatcher>();
  int calls = 0;
  runtime::Value add = d->getProperty("addEventListener");
  // The function found by name is already bound to d, as the call below names no dispatcher.
  auto* f = add.as<runtime::Function>();
  ASSERT_NE(f, nullptr);
  (*f)(std::string("x"), fn([&](Event*) { ++calls; }), false, 0, false);
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(calls, 1);
}

// Owners held only by listeners die when the listeners go, and unregister as they die.
TEST(EventDispatcher, OwnersOfListenersMayUnregisterAsTheListenersGo) {
  for (bool disposeDispatcher : {false, true}) {
    auto d = make<EventDispatcher>();
    Log log;
    auto other = logger(log, "other");
    d->addEventListener("y", other);
    d->addEventListener("x", ownedListener(*d, "y", other));
    // A frame listener also puts the dispatcher on the broadcast list, so this covers owners that
    // die while it is leaving that list.
    d->addEventListener(Event::ENTER_FRAME, ownedListener(*d, "y", other));
    if (disposeDispatcher) {
      // Destruction is the whole check in this round: the owners call removeEventListener from
      // within it, and afterwards there is no dispatcher left to inspect.
      d.reset();
      continue;
    }
    d->removeAllEventListeners();
    EXPECT_FALSE(d->hasEventListener("y"));
    // Shows that the lists are still usable after being changed while they were emptied, and that
    // the old listener for y does not come back.
    d->addEventListener("y", logger(log, "again"));
    d->dispatchEvent(make<Event>("y"));
    EXPECT_EQ(log, (Log{"again"}));
  }
}
