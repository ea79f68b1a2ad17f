/*
 * Checks single slots: what they refuse, what they pass to their listener, and how their flags act
 * on the signal that holds them. Most slots come from a signal's add methods, so that changes made
 * through the slot can be seen in the next dispatch or in the listener count. Extra parameters
 * belong to one slot and come after the dispatched values.
 */
#include "signals/Slot.h"

#include <gtest/gtest.h>

#include "signals/PrioritySignal.h"
#include "signals/TestKit.h"

using namespace runtime;
using namespace signals_test;
using signals::ISlot;
using signals::Signal;
using signals::Slot;

TEST(Slot, ConstructionNeedsAListenerAndASignal) {
  auto signal = make<Signal>();
  EXPECT_EQ(describedErrorOf([&] { make<Slot>(nullptr, signal.get()); }),
            "ArgumentError: Given listener is null.");
  EXPECT_EQ(describedErrorOf([] { make<Slot>(noop(), nullptr); }),
            "Error: Internal signal reference has not been set yet.");
  // With both missing, the listener's error wins, so the listener is checked before the signal.
  EXPECT_EQ(describedErrorOf([] { make<Slot>(nullptr, nullptr); }),
            "ArgumentError: Given listener is null.");
}

TEST(Slot, ANullListenerIsRefusedAndTheOldOneStays) {
  auto signal = make<Signal>();
  auto f = noop();
  Ref<ISlot> slot = signal->add(f);
  EXPECT_EQ(
      describedErrorOf([&] { slot->setListener(nullptr); }),
      "ArgumentError: Given listener is null.\nDid you want to set enabled to false instead?");
  EXPECT_EQ(slot->listener(), f);
  // Removal by f still works, so the failed change has not cut the link between listener and slot.
  EXPECT_EQ(signal->remove(f), slot);
}

TEST(Slot, TextFormNamesEveryFlag) {
  auto signal = make<signals::PrioritySignal>();
  Ref<ISlot> slot = signal->addOnceWithPriority(noop(), -3);
  slot->setEnabled(false);
  // objectOf() leads from the slot interface to the object behind it, which is needed here to call
  // toString().
  EXPECT_EQ(objectOf(slot.get())->toString(),
            "[Slot listener: function Function() {}, once: true, priority: -3, enabled: false]");
}

// All three listeners get the same dispatched values, and only the middle one sees "p" behind
// them, so the parameters must not leak into the values of the slots called later.
TEST(Slot, ParamsFollowTheDispatchedValuesOfTheirOwnSlotOnly) {
  Recorder rec;
  auto signal = make<Signal>();
  signal->add(rec.listener("plain"));
  Ref<ISlot> withParams = signal->add(rec.listener("params"));
  withParams->setParams(make<Array>(std::initializer_list<Value>{"p"}));
  signal->add(rec.listener("first"));
  signal->dispatch("a", "b");
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"first(a,b)", "params(a,b,p)", "plain(a,b)"}));

  Ref<Array> params = make<Array>(std::initializer_list<Value>{4, 5});
  withParams->setParams(params);
  // The slot hands back the very array it was given, not a copy.
  EXPECT_EQ(withParams->params(), params);
  signal->dispatch(1, 2, 3);
  EXPECT_EQ(rec.take(),
            (std::vector<std::string>{"first(1,2,3)", "params(1,2,3,4,5)", "plain(1,2,3)"}));
}

TEST(Slot, ExecuteVariantsPassTheirValuesThenTheParams) {
  Recorder rec;
  auto signal = make<Signal>();
  Ref<ISlot> slot = signal->add(rec.listener("f"));
  slot->execute0();
  slot->execute1("v");
  slot->setParams(make<Array>(std::initializer_list<Value>{"p"}));
  slot->execute0();
  slot->execute1("v");
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"f", "f(v)", "f(p)", "f(v,p)"}));
}

// The enabled flag is tested before a once slot leaves the signal, so a dispatch while disabled
// does not use up its single call. Once enabled, the next dispatch runs and removes it, and the
// one after finds nothing.
TEST(Slot, ADisabledOnceSlotStaysUntilEnabledAndThenRunsOnce) {
  Recorder rec;
  auto signal = make<Signal>();
  Ref<ISlot> slot = signal->addOnce(rec.listener("once"));
  slot->setEnabled(false);
  signal->dispatch();
  EXPECT_TRUE(rec.log.empty());
  EXPECT_EQ(signal->numListeners(), 1u);

  slot->setEnabled(true);
  signal->dispatch();
  signal->dispatch();
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"once"}));
  EXPECT_EQ(signal->numListeners(), 0u);
}

TEST(Slot, RemoveGoesThroughTheSignalAndKeepsTheSlotsFlags) {
  auto signal = make<signals::PrioritySignal>();
  Ref<ISlot> slot = signal->addWithPriority(noop(), 4);
  // Only the link to the signal goes: the slot is not disabled and keeps its priority of 4.
  slot->remove();
  EXPECT_EQ(signal->numListeners(), 0u);
  EXPECT_TRUE(slot->enabled());
  EXPECT_EQ(slot->priority(), 4);
}

TEST(Slot, ASlotThatOutlivesItsSignalRemovesNothing) {
  Recorder rec;
  // The signal is a temporary and is released at the end of this statement, while the slot lives
  // on. Executing a once slot normally takes it out of its signal first; here there is none left,
  // and the listener must still run.
  Ref<ISlot> slot = make<Signal>()->addOnce(rec.listener("late"));
  slot->execute0();
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"late"}));
}
