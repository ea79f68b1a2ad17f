#include "runtime/core/Dictionary.h"

#include <gtest/gtest.h>

#include <functional>

using namespace runtime;

namespace {

// Runs a callback when it dies, as an object whose destructor unregisters itself does.
class OnDeath : public Object {
 public:
  explicit OnDeath(std::function<void()> f) : f_(std::move(f)) {}
  ~OnDeath() override { f_(); }

 private:
  std::function<void()> f_;
};

// Enough keys that removing the others compacts the storage.
Ref<Dictionary> filled(int n) {
  auto d = make<Dictionary>();
  for (int i = 0; i < n; ++i) d->set(Value(i), i);
  return d;
}

TEST(Dictionary, AValueWhoseDestructorRemovesOtherKeysDiesSafelyOnRemove) {
  auto d = filled(40);
  d->set(Value("owner"), Value(make<OnDeath>([&] {
           for (int i = 0; i < 40; ++i) d->remove(Value(i));
         })));
  EXPECT_TRUE(d->remove(Value("owner")));
  EXPECT_EQ(d->size(), 0u);
  d->set(Value("again"), 1);
  EXPECT_EQ(d->get(Value("again")).toNumber(), 1);
}

TEST(Dictionary, AValueWhoseDestructorWritesBackDiesSafelyOnClearAndOverwrite) {
  auto d = filled(3);
  d->set(Value("owner"), Value(make<OnDeath>([&] { d->set(Value("left"), "by the owner"); })));
  d->clear();
  EXPECT_EQ(d->size(), 1u);
  EXPECT_EQ(d->get(Value("left")).toString(), "by the owner");

  d->set(Value("owner"), Value(make<OnDeath>([&] {
           for (int i = 0; i < 40; ++i) d->set(Value(i), i);
         })));
  d->set(Value("owner"), 0);
  EXPECT_EQ(d->get(Value("owner")).toNumber(), 0);
  EXPECT_EQ(d->size(), 42u);
}

TEST(Dictionary, ValuesOfDeadWeakKeysAreReleased) {
  auto weak = make<Dictionary>(true);
  int released = 0;
  for (int i = 0; i < 100; ++i) {
    auto key = make<Object>();
    weak->set(Value(key), Value(make<OnDeath>([&] { ++released; })));
  }
  EXPECT_EQ(weak->size(), 0u);
  EXPECT_GE(released, 50);
}

}  // namespace
