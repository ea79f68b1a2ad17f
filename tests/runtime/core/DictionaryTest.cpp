/*
 * Exercises a dictionary keyed by Value: keys of different kinds must stay distinct, and entries
 * may run code as they are destroyed. The OnDeath helper calls back into the same dictionary while
 * remove, clear or an overwrite is still in progress, so those operations must tolerate their
 * storage changing under them. The last test covers weak keys, whose values have to go once the
 * key objects are dead.
 */
#include "runtime/core/Dictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// Each key stores its own index, so two keys that collided would show up as a wrong number. The s
// suffix makes a std::string that keeps its leading zero byte, where a plain literal would be read
// as ending there.
TEST(Dictionary, PrimitiveKeysOfDifferentKindsStayApart) {
  using namespace std::string_literals;
  // Keys whose texts agree but whose kinds do not, and strings that look like marked keys.
  const std::vector<Value> keys = {Value(1),      Value("1"),           Value(true),
                                   Value("true"), Value(nullptr),       Value("null"),
                                   Value(),       Value("undefined"),   Value(""),
                                   Value("\0"s),  Value("\0"s + "3:1"), Value("\0"s + "2:true")};
  auto d = make<Dictionary>();
  for (size_t i = 0; i < keys.size(); ++i) d->set(keys[i], static_cast<int>(i));
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(d->get(keys[i]).toNumber(), static_cast<double>(i)) << i;
  }
  EXPECT_TRUE(d->has(Value("1")));
  d->remove(Value(1));
  EXPECT_FALSE(d->has(Value(1)));
  EXPECT_TRUE(d->has(Value("1")));
}

TEST(Dictionary, AValueWhoseDestructorRemovesOtherKeysDiesSafelyOnRemove) {
  auto d = filled(40);
  // Removing "owner" drops the last reference to the OnDeath object, whose destructor then removes
  // the other 40 keys from inside the outer remove call.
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
  // The entry written by the dying value must survive the clear that triggered it, hence one entry
  // and not zero.
  EXPECT_EQ(d->size(), 1u);
  EXPECT_EQ(d->get(Value("left")).toString(), "by the owner");

  d->set(Value("owner"), Value(make<OnDeath>([&] {
           for (int i = 0; i < 40; ++i) d->set(Value(i), i);
         })));
  d->set(Value("owner"), 0);
  EXPECT_EQ(d->get(Value("owner")).toNumber(), 0);
  // The overwrite destroys the old value, which adds keys 0 to 39. With "left" and "owner" that
  // makes 40 + 2 = 42, and "owner" must still hold the new 0.
  EXPECT_EQ(d->size(), 42u);
}

TEST(Dictionary, ValuesOfDeadWeakKeysAreReleased) {
  auto weak = make<Dictionary>(true);
  int released = 0;
  for (int i = 0; i < 100; ++i) {
    // This is the only strong reference to the key, so the key dies at the end of each pass.
    auto key = make<Object>();
    weak->set(Value(key), Value(make<OnDeath>([&] { ++released; })));
  }
  EXPECT_EQ(weak->size(), 0u);
  // Only half of the values must be gone by now, which leaves the dictionary free to release them
  // in batches and not at each key's death.
  EXPECT_GE(released, 50);
}

}  // namespace
