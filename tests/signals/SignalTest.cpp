/*
 * Checks which listeners a signal calls, in what order and with which values, and how its list
 * behaves when it changes in the middle of a dispatch. Recorder turns each call into a text entry,
 * so one comparison covers order and arguments together; take() empties the log, which lets a
 * second dispatch be judged by itself. Failures are compared as text made of the error's class
 * name and message, with "none" standing for no error. Where a call must leave the list alone, the
 * tests compare list pointers or listener counts rather than contents.
 */
#include "signals/Signal.h"

#include <gtest/gtest.h>

#include "runtime/core/Reflect.h"
#include "signals/PrioritySignal.h"
#include "signals/TestKit.h"

using namespace runtime;
using namespace signals_test;
using signals::ISlot;
using signals::OnceSignal;
using signals::PrioritySignal;
using signals::Signal;

namespace {

using Log = std::vector<std::string>;

// Wraps a class in a Value, the form in which signals take their value classes, so that classes
// can share a list with values that are not classes.
Value cls(const ClassInfo& c) {
  return Value(c);
}

// Exposes the current list, to check that a change that is none keeps the very same list.
struct ListedSignal : Signal {
  using Signal::slots_;
};

const std::string kAddConflict =
    "IllegalOperationError: You cannot addOnce() then add() the same listener without removing "
    "the relationship first.";

}  // namespace

// A plain Signal puts each new slot in front, so adding A, B, C is called back as C, B, A.
TEST(Signal, CallsTheMostRecentlyAddedListenerFirst) {
  Recorder rec;
  auto signal = make<Signal>();
  for (const char* name : {"A", "B", "C"}) signal->add(rec.listener(name));
  signal->dispatch();
  EXPECT_EQ(rec.take(), (Log{"C", "B", "A"}));
}

// add() uses priority 0, so A and B fall between the 10s and the -1. Equal priorities keep the
// order of addition: E, added after C with the same 10, runs second.
TEST(Signal, PrioritySignalCallsHigherPrioritiesFirstThenInOrderOfAddition) {
  Recorder rec;
  auto signal = make<PrioritySignal>();
  signal->add(rec.listener("A"));
  signal->add(rec.listener("B"));
  signal->addWithPriority(rec.listener("C"), 10);
  signal->addWithPriority(rec.listener("D"), -1);
  signal->addOnceWithPriority(rec.listener("E"), 10);
  signal->dispatch();
  EXPECT_EQ(rec.take(), (Log{"C", "E", "A", "B", "D"}));
  // E was a once listener and is gone after the first dispatch; the others keep their places.
  signal->dispatch();
  EXPECT_EQ(rec.take(), (Log{"C", "A", "B", "D"}));
}

TEST(Signal, AddingARegisteredListenerReturnsItsSlotAndMovesNothing) {
  Recorder rec;
  auto signal = make<PrioritySignal>();
  auto f = rec.listener("f");
  Ref<ISlot> slot = signal->add(f);
  signal->add(rec.listener("g"));
  EXPECT_EQ(signal->add(f), slot);
  // The priority given for a listener that is already registered is ignored: f stays at 0 and
  // still runs before g, where 50 would otherwise have made a difference only to its slot.
  EXPECT_EQ(signal->addWithPriority(f, 50), slot);
  EXPECT_EQ(slot->priority(), 0);
  EXPECT_EQ(signal->numListeners(), 2u);
  signal->dispatch();
  EXPECT_EQ(rec.take(), (Log{"f", "g"}));

  auto once = rec.listener("once");
  Ref<ISlot> onceSlot = signal->addOnce(once);
  // Repeating addOnce() is no conflict. Only mixing the once and the permanent form of one
  // listener is refused.
  EXPECT_EQ(signal->addOnce(once), onceSlot);
}

// Each method() call here names the same object and member, and the signal matches on that pair.
// That is why remove() finds the slot with a newly built wrapper, and why the handler runs once
// after two adds.
TEST(Signal, BoundMethodsOfOneObjectAndMemberAreOneListener) {
  struct Owner : Object {
    void onDone() { ++calls; }
    int calls = 0;
  };
  auto owner = make<Owner>();
  auto signal = make<Signal>();
  Ref<ISlot> slot = signal->add(method(owner.get(), &Owner::onDone));
  EXPECT_EQ(signal->add(method(owner.get(), &Owner::onDone)), slot);
  signal->dispatch();
  EXPECT_EQ(owner->calls, 1);
  EXPECT_EQ(signal->remove(method(owner.get(), &Owner::onDone)), slot);
  EXPECT_EQ(signal->numListeners(), 0u);
}

// The refusal must come before any change to the list. After three failed calls both slots are
// still there, and each keeps the once flag it was first added with.
TEST(Signal, OnceAndPermanentOfOneListenerConflictInEitherOrder) {
  auto signal = make<PrioritySignal>();
  auto f = noop(), g = noop();
  signal->add(f);
  signal->addOnce(g);
  EXPECT_EQ(describedErrorOf([&] { signal->addOnce(f); }), kAddConflict);
  EXPECT_EQ(describedErrorOf([&] { signal->add(g); }), kAddConflict);
  EXPECT_EQ(describedErrorOf([&] { signal->addOnceWithPriority(f, 3); }), kAddConflict);
  EXPECT_EQ(signal->numListeners(), 2u);
  EXPECT_FALSE(signal->remove(f)->once());
  EXPECT_TRUE(signal->remove(g)->once());
}

// With the noop listener there are two slots before the dispatch, but f sees a count of 1 from
// inside its own call, so its slot has left by then. The single entry in the vector also proves
// that the second dispatch did not reach it.
TEST(Signal, AddOnceRunsAtTheNextDispatchOnlyAndLeavesBeforeItsCall) {
  auto signal = make<Signal>();
  std::vector<uint32_t> countsInside;
  auto f = restFn(0, [&](std::span<const Value>) {
    countsInside.push_back(signal->numListeners());
    return Value();
  });
  signal->add(noop());
  signal->addOnce(f);
  signal->dispatch();
  signal->dispatch();
  EXPECT_EQ(countsInside, (std::vector<uint32_t>{1}));
}

TEST(Signal, ANullListenerIsRefusedAndTheListStays) {
  auto signal = make<ListedSignal>();
  signal->add(noop());
  // Holding a reference keeps the old list alive, so an equal pointer afterwards really means the
  // same list and not a new one at a reused address.
  auto before = signal->slots_;
  EXPECT_EQ(describedErrorOf([&] { signal->add(nullptr); }),
            "ArgumentError: Given listener is null.");
  EXPECT_EQ(describedErrorOf([&] { signal->addOnce(nullptr); }),
            "ArgumentError: Given listener is null.");
  EXPECT_EQ(signal->slots_, before);
}

TEST(Signal, RemoveOfAnUnknownListenerReturnsNullAndKeepsTheList) {
  auto signal = make<ListedSignal>();
  signal->add(noop());
  auto before = signal->slots_;
  // Each noop() makes a new function, so this one is unknown to the signal even though it behaves
  // like the registered one. A null listener is treated the same way here, whereas add() raises an
  // error for it.
  EXPECT_EQ(signal->remove(noop()), nullptr);
  EXPECT_EQ(signal->remove(nullptr), nullptr);
  EXPECT_EQ(signal->slots_, before);
  signal->removeAll();
  EXPECT_EQ(signal->numListeners(), 0u);
}

// Declares String and int, then dispatches value lists against them. Too few values are refused
// before any listener runs, null passes for either class but undefined does not, and values beyond
// the declared two go through unchecked. The empty array in the last case prints as nothing, which
// leaves the trailing comma in "f(a,-7,)".
TEST(Signal, DispatchTestsTheDeclaredValueClasses) {
  struct Case {
    std::vector<Value> values;
    std::string result;
  };
  auto signal = make<Signal>(std::vector<Value>{cls(stringClass()), cls(intClass())});
  Recorder rec;
  signal->add(rec.listener("f"));
  // The text is the expected log entry when the dispatch succeeds and the expected error when it
  // fails; the loop picks the comparison by whether an error was raised.
  const Case cases[] = {
      {{"a"}, "ArgumentError: Incorrect number of arguments. Expected at least 2 but received 1."},
      {{}, "ArgumentError: Incorrect number of arguments. Expected at least 2 but received 0."},
      {{null, 5}, "f(null,5)"},
      {{"a", null}, "f(a,null)"},
      {{5, 5}, "ArgumentError: Value object <5> is not an instance of <[class String]>."},
      {{"a", 1.5}, "ArgumentError: Value object <1.5> is not an instance of <[class int]>."},
      {{"a", undefined},
       "ArgumentError: Value object <undefined> is not an instance of <[class int]>."},
      {{"a", 1, true}, "f(a,1,true)"},
      {{"a", -7, make<Array>()}, "f(a,-7,)"},
  };
  for (const Case& c : cases) {
    std::string error =
        describedErrorOf([&] { signal->dispatch(std::span<const Value>(c.values)); });
    auto log = rec.take();
    if (error == "none") {
      EXPECT_EQ(log, (Log{c.result}));
    } else {
      EXPECT_EQ(error, c.result);
      EXPECT_TRUE(log.empty());  // a refused dispatch calls nobody
    }
  }
}

// Number classes go by value, not by how the number was written: 4294967295 is above the int
// maximum of 2147483647 but is exactly the uint maximum, and -1 fits int but not uint. There is no
// conversion between kinds, so 0 is not a Boolean. Subclasses and implemented interfaces count as
// instances, and null passes even for PrioritySignal.
TEST(Signal, ValueClassesFollowTheRuntimesInstanceRules) {
  struct Case {
    const ClassInfo* declared;
    Value value;
    bool passes;
  };
  auto plain = make<Signal>();
  const Case cases[] = {
      {&numberClass(), 3, true},
      {&numberClass(), 0.5, true},
      {&intClass(), -3, true},
      {&intClass(), 4294967295.0, false},
      {&uintClass(), 4294967295.0, true},
      {&uintClass(), -1, false},
      {&booleanClass(), false, true},
      {&booleanClass(), 0, false},
      {&stringClass(), "", true},
      {&Object::staticClassInfo(), "any", true},
      {&signals::IOnceSignal::staticClassInfo(), plain, true},
      {&signals::IPrioritySignal::staticClassInfo(), plain, false},
      {&Signal::staticClassInfo(), make<PrioritySignal>(), true},
      {&PrioritySignal::staticClassInfo(), null, true},
  };
  for (const Case& c : cases) {
    auto signal = make<Signal>(std::vector<Value>{cls(*c.declared)});
    std::string error = describedErrorOf([&] { signal->dispatch(c.value); });
    EXPECT_EQ(error == "none", c.passes) << c.declared->qualifiedName() << " " << error;
  }
}

// A single Array argument is unpacked into the list of classes, so it must give the same result as
// passing the classes one by one. Without classes a signal accepts any number and kind of values.
TEST(Signal, OneArrayArgumentIsTheListOfClasses) {
  auto fromArray = make<Signal>(std::vector<Value>{
      make<Array>(std::initializer_list<Value>{cls(stringClass()), cls(intClass())})});
  auto fromArgs = make<PrioritySignal>(std::vector<Value>{cls(stringClass()), cls(intClass())});
  for (OnceSignal* s :
       {static_cast<OnceSignal*>(fromArray.get()), static_cast<OnceSignal*>(fromArgs.get())}) {
    ASSERT_EQ(s->valueClasses()->length(), 2u);
    EXPECT_EQ(s->valueClasses()->get(0).as<ClassInfo>(), &stringClass());
    EXPECT_EQ(s->valueClasses()->get(1).as<ClassInfo>(), &intClass());
  }
  auto any = make<Signal>();
  EXPECT_EQ(any->valueClasses()->length(), 0u);
  EXPECT_EQ(describedErrorOf([&] { any->dispatch(1, "two", null); }), "none");
}

// Both 5 at index 1 and "x" at index 2 are wrong, and the message names index 2. The end of the
// message is the class of the offending value.
TEST(Signal, ValueClassesThatAreNotClassesAreRefusedNamingTheHighestIndex) {
  auto signal = make<Signal>();
  auto given = make<Array>(std::initializer_list<Value>{cls(stringClass()), 5, "x"});
  EXPECT_EQ(describedErrorOf([&] { signal->setValueClasses(given); }),
            "ArgumentError: Invalid valueClasses argument: item at index 2 should be a Class but "
            "was:<x>.String");
  // The rejected copy is what the signal holds.
  EXPECT_NE(signal->valueClasses(), given);
  EXPECT_EQ(signal->valueClasses()->length(), 3u);
  EXPECT_EQ(describedErrorOf([] { make<Signal>(std::vector<Value>{5}); }),
            "ArgumentError: Invalid valueClasses argument: item at index 0 should be a Class but "
            "was:<5>.int");

  // Null resets to an empty array, not to a null one, so the push below has something to work on.
  signal->setValueClasses(nullptr);
  EXPECT_EQ(signal->valueClasses()->length(), 0u);
  // The stored array is handed out; a non-class put into it fails the next dispatch clearly.
  signal->valueClasses()->push(7);
  EXPECT_EQ(describedErrorOf([&] { signal->dispatch(1); }),
            "TypeError: The right-hand side of operator must be a class.");
}

// A dispatch walks the list as it was when it began, so "late" is not reached in the round that
// adds it.
TEST(Signal, ListenersAddedDuringADispatchWaitForTheNextOne) {
  Recorder rec;
  auto signal = make<Signal>();
  auto late = rec.listener("late");
  signal->add(rec.listener("adder", [&] { signal->add(late); }));
  signal->dispatch();
  EXPECT_EQ(rec.take(), (Log{"adder"}));
  // Being the newest, "late" now runs first. The adder then adds it again, which only returns the
  // existing slot.
  signal->dispatch();
  EXPECT_EQ(rec.take(), (Log{"late", "adder"}));
}

TEST(Signal, ListenersRemovedDuringADispatchStillRunInIt) {
  Recorder rec;
  auto signal = make<Signal>();
  auto later = rec.listener("later");
  signal->add(later);
  Ref<Function> self;
  // The lambda captures the variable by reference, so by the time it runs it sees the function
  // assigned here and can remove itself.
  self = rec.listener("self", [&] { signal->remove(self); });
  signal->add(self);
  signal->add(rec.listener("remover", [&] { signal->remove(later); }));
  signal->dispatch();
  EXPECT_EQ(rec.take(), (Log{"remover", "self", "later"}));
  // Only "remover" is left, and its second attempt to remove "later" finds nothing.
  signal->dispatch();
  EXPECT_EQ(rec.take(), (Log{"remover"}));
  self.reset();
}

// "clear" empties the signal while A is still to come. A runs because the walk goes on over the
// old list; the next dispatch finds no one.
TEST(Signal, RemoveAllDuringADispatchLetsTheRestRun) {
  Recorder rec;
  auto signal = make<Signal>();
  signal->add(rec.listener("A"));
  signal->add(rec.listener("clear", [&] { signal->removeAll(); }));
  signal->add(rec.listener("C"));
  signal->dispatch();
  EXPECT_EQ(rec.take(), (Log{"C", "clear", "A"}));
  signal->dispatch();
  EXPECT_TRUE(rec.log.empty());
}

// Unlike removal, disabling takes effect at once: the walk keeps the slot, but the slot's enabled
// flag is read when its turn comes. The disabler is newer and therefore runs first.
TEST(Signal, DisablingALaterSlotDuringADispatchSkipsIt) {
  Recorder rec;
  auto signal = make<Signal>();
  Ref<ISlot> later = signal->add(rec.listener("later"));
  signal->add(rec.listener("disabler", [&] { later->setEnabled(false); }));
  signal->dispatch();
  EXPECT_EQ(rec.take(), (Log{"disabler"}));
}

// The once slot is gone before its listener runs, so the nested dispatch meets only "always" and
// cannot recurse without end. The outer walk then reaches "always" a second time.
TEST(Signal, AOnceListenerThatDispatchesAgainIsNotReachedTwice) {
  Recorder rec;
  auto signal = make<Signal>();
  signal->add(rec.listener("always"));
  signal->addOnce(rec.listener("once", [&] { signal->dispatch(); }));
  signal->dispatch();
  EXPECT_EQ(rec.take(), (Log{"once", "always", "always"}));
}

TEST(Signal, AListenerMayDropTheLastReferenceToTheSignal) {
  Recorder rec;
  auto signal = make<Signal>();
  signal->add(rec.listener("last"));
  signal->addOnce(rec.listener("dropper", [&] { signal.reset(); }));
  // The raw pointer adds no reference, so the reset inside the listener really lets go of the
  // signal. It must not be used after the dispatch returns.
  Signal* raw = signal.get();
  raw->dispatch();
  EXPECT_EQ(rec.take(), (Log{"dropper", "last"}));
  EXPECT_EQ(signal, nullptr);
}

// The thrower runs first and its error reaches the caller, so "after" is never called. The once
// slot had already left, which makes the remaining count 1 despite the failure.
TEST(Signal, AnErrorFromAListenerEndsTheDispatch) {
  Recorder rec;
  auto signal = make<Signal>();
  signal->add(rec.listener("after"));
  signal->addOnce(rec.listener("thrower", [] { raise<Error>("boom"); }));
  EXPECT_EQ(describedErrorOf([&] { signal->dispatch(); }), "Error: boom");
  EXPECT_EQ(rec.take(), (Log{"thrower"}));
  EXPECT_EQ(signal->numListeners(), 1u);
}

// Lookup accepts both "::" and "." between namespace and class, while the name reported back uses
// "::".
TEST(Signal, ClassesAreRegisteredByName) {
  for (const char* name : {"signals::Signal", "signals.PrioritySignal", "signals::OnceSignal",
                           "signals::Slot", "signals::SlotList", "signals::BubblingSignal",
                           "signals::IEvent", "signals::IBubbleEventHandler", "signals::ISlot"})
    EXPECT_NE(ClassInfo::forName(name), nullptr) << name;
  EXPECT_EQ(getQualifiedClassName(make<PrioritySignal>()), "signals::PrioritySignal");
}
