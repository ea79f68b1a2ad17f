/*
 * Tests function objects made from bound methods and lambdas: when two count as the same, how
 * arguments and results are converted, what a wrong argument count raises, and who keeps whom
 * alive. Identity matters because listener lists use sameFunction to drop duplicates. A bound
 * method holds a reference to its object, so an object that stores its own binding forms a cycle
 * until it lets go.
 */
#include <gtest/gtest.h>

#include "runtime/core/Array.h"
#include "runtime/core/Function.h"

using namespace runtime;

namespace {
struct Listener : Object {
  int hits = 0;
  void onEvent(int n) { hits += n; }
  void other(int) {}
  int twice(int n) const { return n * 2; }
};

// A listener list that keeps one entry per function, as dispatchers do.
struct Listeners {
  std::vector<Ref<Function>> items;
  void add(const Ref<Function>& f) {
    for (auto& i : items)
      if (sameFunction(i, f)) return;
    items.push_back(f);
  }
};
}  // namespace

TEST(Function, BoundMethodsOfOneObjectAndMemberAreTheSameFunction) {
  auto a = make<Listener>();
  auto b = make<Listener>();
  // Each method() call is made separately, yet the two results must match, because the object and
  // the member decide identity. Changing either one makes them differ.
  EXPECT_TRUE(sameFunction(method(a, &Listener::onEvent), method(a, &Listener::onEvent)));
  EXPECT_FALSE(sameFunction(method(a, &Listener::onEvent), method(b, &Listener::onEvent)));
  EXPECT_FALSE(sameFunction(method(a, &Listener::onEvent), method(a, &Listener::other)));
  EXPECT_TRUE(
      Value(method(a, &Listener::onEvent)).strictEquals(Value(method(a, &Listener::onEvent))));
}

TEST(Function, LambdasAreEqualOnlyToThemselves) {
  // The two lambdas have the same text and signature but are separate functions. Copying the
  // reference keeps the identity.
  auto f = fn([](int) {});
  auto g = fn([](int) {});
  Ref<Function> copy = f;
  EXPECT_TRUE(sameFunction(f, copy));
  EXPECT_FALSE(sameFunction(f, g));
}

TEST(Function, AddingTheSameListenerTwiceKeepsOne) {
  auto l = make<Listener>();
  Listeners list;
  list.add(method(l, &Listener::onEvent));
  list.add(method(l, &Listener::onEvent));
  list.add(fn([](int) {}));
  EXPECT_EQ(list.items.size(), 2u);
  for (auto& f : list.items) (*f)(3);
  // The second add was ignored, so one call with 3 leaves 3 hits; a duplicate entry would have
  // made it 6.
  EXPECT_EQ(l->hits, 3);
}

TEST(Function, TypedAdaptersConvertArgumentsAndResults) {
  auto join = fn(
      [](const std::string& s, int n, bool b) { return s + std::to_string(n) + (b ? "!" : ""); });
  EXPECT_EQ(join->length(), 3);
  // Arguments are converted to the parameter types before the call: 4.9 becomes int 4 and 1
  // becomes true, which gives "x4!".
  EXPECT_EQ((*join)("x", 4.9, 1).toString(), "x4!");
  auto l = make<Listener>();
  EXPECT_EQ((*method(l.get(), &Listener::twice))("21").toNumber(), 42);
}

TEST(Function, ArgumentCountMismatchRaises1063) {
  auto f = fn([](int, int) {});
  // One argument too few and one too many for the two parameters; both must raise.
  for (int n : {1, 3}) {
    std::vector<Value> args(static_cast<size_t>(n), Value(1));
    try {
      f->call(args);
      FAIL() << n;
    } catch (const Exception& e) {
      EXPECT_EQ(e.error()->errorID(), 1063);
      EXPECT_EQ(e.error()->name(), "ArgumentError");
    }
  }
  // The callable sees the whole argument list as one span, so three arguments count as 3. Through
  // apply, the array's two elements become two arguments.
  auto rest = restFn(1, [](std::span<const Value> a) { return Value(static_cast<int>(a.size())); });
  EXPECT_EQ((*rest)(1, 2, 3).toNumber(), 3);
  auto arr = make<Array>(std::initializer_list<Value>{1, 2});
  EXPECT_EQ(rest->apply(arr.get()).toNumber(), 2);
}

TEST(Function, BindingKeepsItsObjectAliveAndACallSurvivesDroppingTheLastReference) {
  struct Owner : Object {
    explicit Owner(std::vector<std::string>* log) : log(log) {}
    ~Owner() override { log->push_back("died"); }
    Ref<Function> self;
    std::vector<std::string>* log;
    void run() {
      self.reset();  // drops the only reference to the running function
      log->push_back("ran");
    }
  };
  std::vector<std::string> log;
  auto o = make<Owner>(&log);
  // A raw pointer adds no reference, so after o.reset() the binding stored in self is the only
  // owner.
  Owner* raw = o.get();
  o->self = method(o, &Owner::run);
  o.reset();  // the owner lives on through its own binding
  EXPECT_TRUE(log.empty());
  // run() drops that binding and then still uses its log member, so the call itself must hold a
  // reference until it returns.
  raw->self->call({});
  // The cycle was broken inside the call; the owner died only once the call had finished.
  EXPECT_EQ(log, (std::vector<std::string>{"ran", "died"}));
}
