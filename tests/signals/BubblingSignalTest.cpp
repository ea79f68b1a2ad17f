/*
 * Dispatches events through a signal bound to a target and follows them up the target's parents. A
 * bubbling event goes to the listeners and is then offered to each ancestor that implements
 * IBubbleEventHandler, until one answers false. The signal stamps target, current target and
 * itself on the event, and an event already stamped by an earlier dispatch is replaced by a clone.
 * The fixture's handler nodes write to one shared log, so the tests can read who was offered what,
 * and in which order.
 */
#include "signals/BubblingSignal.h"

#include <gtest/gtest.h>

#include "runtime/core/DynamicObject.h"
#include "runtime/core/Reflect.h"
#include "signals/IBubbleEventHandler.h"
#include "signals/TestKit.h"

using namespace runtime;
using namespace signals_test;
using signals::BubblingSignal;
using signals::IEvent;
using signals::IPrioritySignal;

namespace signals_test {

// An event as its users would write one: the stamps plus a name its clones keep.
class NamedEvent : public Object, public IEvent {
  RUNTIME_CLASS
 public:
  explicit NamedEvent(std::string name, bool bubbles = false)
      : name(std::move(name)), bubbles_(bubbles) {}

  Ref<Object> target() const override { return target_; }
  void setTarget(Ref<Object> value) override { target_ = std::move(value); }
  Ref<Object> currentTarget() const override { return currentTarget_; }
  void setCurrentTarget(Ref<Object> value) override { currentTarget_ = std::move(value); }
  Ref<IPrioritySignal> signal() const override { return signal_; }
  void setSignal(Ref<IPrioritySignal> value) override { signal_ = std::move(value); }
  bool bubbles() const override { return bubbles_; }
  void setBubbles(bool value) override { bubbles_ = value; }
  // The added apostrophe lets a test tell a clone from its original. The bubbles flag is carried
  // over but the stamps are not, so a clone starts out fresh.
  Ref<IEvent> clone() const override { return make<NamedEvent>(name + "'", bubbles_); }
  std::string toString() const override { return name; }

  std::string name;

 private:
  Ref<Object> target_, currentTarget_;
  Ref<IPrioritySignal> signal_;
  bool bubbles_;
};

// An ancestor that takes part in bubbling; it logs what it is offered and answers `result`.
class HandlerNode : public Object, public signals::IBubbleEventHandler {
  RUNTIME_CLASS
 public:
  HandlerNode(std::string name, bool result, std::vector<std::string>* log)
      : name(std::move(name)), result(result), log(log) {}

  bool onEventBubbled(const Ref<IEvent>& event) override {
    // The event arrives as an interface; objectOf gives the object behind it, whose toString
    // supplies the name. The entry for C and ev is "C:ev".
    log->push_back(name + ":" + objectOf(event.get())->toString());
    return result;
  }
  Ref<Object> parent() const { return parent_; }

  std::string name;
  bool result;
  // Not owned, so it must outlive the node. The fixture declares offered ahead of its nodes, which
  // means it is destroyed after them.
  std::vector<std::string>* log;
  Ref<Object> parent_;
};

// Registering parent makes it readable by name, like the "parent" entry of the plain objects in
// the chain, so a walk can pass through both kinds.
RUNTIME_DEFINE_CLASS(NamedEvent, "signals_test::NamedEvent", c.base<Object>().implements<IEvent>())
RUNTIME_DEFINE_CLASS(HandlerNode, "signals_test::HandlerNode",
                     c.base<Object>().implements<signals::IBubbleEventHandler>().accessor(
                         "parent", &HandlerNode::parent))

}  // namespace signals_test

namespace {

using Log = std::vector<std::string>;

class BubblingSignalTest : public ::testing::Test {
 protected:
  // target → B (plain) → C (handler, true) → D (handler, false) → E (handler).
  void SetUp() override {
    // Built from the top down, as each link needs its parent to exist. E sits above the node that
    // answers false, so an entry for E in the log would reveal a walk that went on too far.
    e = make<HandlerNode>("E", true, &offered);
    d = make<HandlerNode>("D", false, &offered);
    d->parent_ = e;
    c = make<HandlerNode>("C", true, &offered);
    c->parent_ = d;
    b = vars({{"parent", c}});
    target = vars({{"parent", b}});
    signal = make<BubblingSignal>(target);
  }

  Log offered;
  Ref<HandlerNode> c, d, e;
  Ref<DynamicObject> b, target;
  Ref<BubblingSignal> signal;
};

}  // namespace

TEST_F(BubblingSignalTest, AFreshEventIsStampedAndHandedOverItself) {
  auto event = make<NamedEvent>("ev");
  std::vector<Object*> received;
  signal->add(restFn(0, [&](std::span<const Value> args) {
    received.push_back(args[0].asObject().get());
    return Value();
  }));
  signal->dispatch(event);
  // Comparing addresses shows that the listener got this very event and not an equal clone.
  EXPECT_EQ(received, (std::vector<Object*>{event.get()}));
  EXPECT_EQ(event->target(), target);
  EXPECT_EQ(event->currentTarget(), target);
  EXPECT_EQ(objectOf(event->signal().get()), signal.get());
  // The chain of handlers is in place, but the event was made without the bubbles flag, so nobody
  // is offered it.
  EXPECT_TRUE(offered.empty());
}

TEST_F(BubblingSignalTest, ADispatchedEventTravelsAsAStampedClone) {
  auto event = make<NamedEvent>("ev");
  auto other = vars({});
  auto otherSignal = make<BubblingSignal>(other);
  // This first dispatch stamps the event, and that is what makes the second one send a clone.
  otherSignal->dispatch(event);

  Ref<NamedEvent> received;
  signal->add(restFn(0, [&](std::span<const Value> args) {
    received = args[0].asRef<NamedEvent>();
    return Value();
  }));
  signal->dispatch(event, "extra");
  ASSERT_TRUE(received);
  EXPECT_EQ(received->name, "ev'");
  EXPECT_EQ(received->target(), target);
  EXPECT_EQ(objectOf(received->signal().get()), signal.get());
  // The original must keep the stamps of its first dispatch; only the clone carries the new ones.
  EXPECT_EQ(event->target(), other);
  EXPECT_EQ(objectOf(event->signal().get()), otherSignal.get());
}

TEST_F(BubblingSignalTest, BubblingOffersTheEventUpTheParentsUntilAHandlerStopsIt) {
  Recorder rec;
  signal->add(rec.listener("listener"));
  auto event = make<NamedEvent>("ev", true);
  signal->dispatch(event);
  EXPECT_EQ(rec.take(), (Log{"listener(ev)"}));
  // B has no entry because it is no handler: it is passed over and the walk goes on. D answers
  // false and ends it, so D also stays the current target.
  EXPECT_EQ(offered, (Log{"C:ev", "D:ev"}));
  EXPECT_EQ(event->currentTarget(), d);
}

TEST_F(BubblingSignalTest, ATargetWithoutAParentChainOnlyRunsTheListeners) {
  struct Case {
    Ref<Object> target;
  };
  // In turn: no parent entry, a null parent, no target at all, and an object of another class.
  // Each time the current target stays equal to the target, which is null in the third case.
  const Case cases[] = {
      {vars({})}, {vars({{"parent", null}})}, {nullptr}, {make<signals::Signal>()}};
  for (const Case& t : cases) {
    Recorder rec;
    auto lone = make<BubblingSignal>(t.target);
    lone->add(rec.listener("listener"));
    auto event = make<NamedEvent>("ev", true);
    lone->dispatch(event);
    EXPECT_EQ(rec.take(), (Log{"listener(ev)"}));
    EXPECT_EQ(event->currentTarget(), t.target);
  }
  EXPECT_TRUE(offered.empty());
}

TEST_F(BubblingSignalTest, OtherValuesAreDispatchedAsByAPrioritySignal) {
  Recorder rec;
  signal->add(rec.listener("low"));
  signal->addWithPriority(rec.listener("high"), 2);
  // Has a property called bubbles but does not implement IEvent, so it goes to the listeners as a
  // plain argument and no ancestor sees it.
  auto notAnEvent = vars({{"bubbles", true}});
  signal->dispatch();
  signal->dispatch(notAnEvent, 1);
  EXPECT_EQ(rec.take(), (Log{"high", "low", "high([object Object],1)", "low([object Object],1)"}));
  EXPECT_TRUE(offered.empty());
}

TEST_F(BubblingSignalTest, ChangingHandsDropsEveryListener) {
  signal->add(noop());
  // Setting the same target again is no change and keeps the listener; another target or null
  // drops them all.
  signal->setTarget(target);
  EXPECT_EQ(signal->numListeners(), 1u);
  signal->setTarget(b);
  EXPECT_EQ(signal->numListeners(), 0u);
  EXPECT_EQ(signal->target(), b);
  signal->add(noop());
  signal->setTarget(nullptr);
  EXPECT_EQ(signal->numListeners(), 0u);
  EXPECT_EQ(signal->target(), nullptr);
}

TEST_F(BubblingSignalTest, AFailedClassTestStampsNothing) {
  auto typed = make<BubblingSignal>(
      target, std::vector<Value>{Value(IEvent::staticClassInfo()), Value(stringClass())});
  Recorder rec;
  typed->add(rec.listener("listener"));
  auto event = make<NamedEvent>("ev", true);
  // The second argument fails its class test after the event has passed its own. All values must
  // therefore be checked before the event is stamped or a listener runs.
  EXPECT_EQ(describedErrorOf([&] { typed->dispatch(event, 3); }),
            "ArgumentError: Value object <3> is not an instance of <[class String]>.");
  EXPECT_EQ(event->target(), nullptr);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_TRUE(offered.empty());

  typed->dispatch(event, "ok");
  // The name comes without an apostrophe: the refused call left the event fresh, so it is handed
  // over itself.
  EXPECT_EQ(rec.take(), (Log{"listener(ev,ok)"}));
  EXPECT_EQ(offered, (Log{"C:ev", "D:ev"}));
}

TEST_F(BubblingSignalTest, TheSignalDoesNotKeepItsTargetAlive) {
  signal->add(noop());
  // The fixture holds the only owning reference, as the links of the chain run from child to
  // parent. The signal must then report null, and dispatching must neither raise nor bubble.
  target.reset();
  EXPECT_EQ(signal->target(), nullptr);
  auto event = make<NamedEvent>("ev", true);
  signal->dispatch(event);
  EXPECT_EQ(event->target(), nullptr);
  EXPECT_TRUE(offered.empty());
}
