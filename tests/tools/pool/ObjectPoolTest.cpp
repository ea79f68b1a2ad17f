/*
 * Exercises the object pool with a small poolable class that records how it is made, renewed and
 * destroyed. The pool is one shared instance, so the fixture purges it around each test and
 * restarts the construction counter. A test registers a class, takes objects out, gives some back
 * and then reads the pool's own counters and item order.
 */
#include "tools/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

namespace tools::pool {
namespace {

using testkit::messageOf;

using runtime::Ref;

// Counts its renewals and keeps its construction number.
class Pooled : public runtime::Object, public IPoolable {
  RUNTIME_CLASS
 public:
  // Serials start at 1 in each test because SetUp resets the counter, so a serial tells how early
  // an object was made.
  Pooled() : serial(++made) {}
  bool destroyed() const override { return destroyed_; }
  void renew(const runtime::Value& params) override {
    destroyed_ = false;
    lastParams = params;
    ++renewals;
  }
  void destroy() override { destroyed_ = true; }

  static inline int made = 0;
  int serial;
  int renewals = 0;
  runtime::Value lastParams;

 private:
  // A new object counts as destroyed until its first renew, the same state it returns to when
  // given back.
  bool destroyed_ = true;
};

class NotPoolable : public runtime::Object {
  RUNTIME_CLASS
};

// The pool is looked up by these registered names, so info() and the poolOf checks must spell them
// the same way.
RUNTIME_DEFINE_CLASS(Pooled, "tools_test::Pooled", c.base<runtime::Object>().factory<>())
RUNTIME_DEFINE_CLASS(NotPoolable, "tools_test::NotPoolable", c.base<runtime::Object>().factory<>())

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool.purge();
    Pooled::made = 0;
  }
  void TearDown() override { pool.purge(); }
  // Gives an empty reference when the pool has nothing to hand out, which lets tests check the
  // result as a condition.
  Ref<Pooled> take(const runtime::Value& params = runtime::null) {
    return runtime::dynamicRef<Pooled>(pool.getObj(Pooled::staticClassInfo(), params));
  }
  // Valid only after registration, since poolOf returns null for a class without a pool.
  PoolInfo& info() { return *pool.poolOf("tools_test::Pooled"); }

  ObjectPool& pool = ObjectPool::instance();
};

TEST_F(ObjectPoolTest, DynamicPoolGrowsWhenEveryObjectIsOut) {
  pool.registerPool(Pooled::staticClassInfo(), 3);
  EXPECT_EQ(Pooled::made, 3);
  // Registration made three objects up front; the fourth request finds none free and adds one, so
  // size and active both reach 4.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(take());
  EXPECT_EQ(info().size, 4u);
  EXPECT_EQ(info().active, 4u);
}

TEST_F(ObjectPoolTest, FixedPoolRunsOut) {
  pool.registerPool(Pooled::staticClassInfo(), 3, false);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(take());
  EXPECT_FALSE(take());
  EXPECT_EQ(info().active, 3u);
  EXPECT_EQ(info().size, 3u);
}

TEST_F(ObjectPoolTest, SecondRegistrationChangesNothing) {
  pool.registerPool(Pooled::staticClassInfo(), 2, false);
  pool.registerPool(Pooled::staticClassInfo(), 5, true);
  EXPECT_EQ(info().size, 2u);
  EXPECT_FALSE(info().isDynamic);
  EXPECT_EQ(Pooled::made, 2);
}

TEST_F(ObjectPoolTest, GivenBackObjectsQueueBehindTheFreeOnes) {
  pool.registerPool(Pooled::staticClassInfo(), 3);
  Ref<Pooled> a = take(), b = take(), c = take();
  pool.returnObj(*a);
  EXPECT_TRUE(a->destroyed());
  ASSERT_EQ(info().items.size(), 3u);
  EXPECT_EQ(info().items[0], b);
  EXPECT_EQ(info().items[1], c);
  // With all three out, returning a moves it from the front to the back: a, b, c becomes b, c, a.
  // As b and c are still in use, the next request gets a, renewed for the second time.
  EXPECT_EQ(info().items[2], a);
  Ref<Pooled> again = take(7);
  EXPECT_EQ(again, a);
  EXPECT_EQ(a->renewals, 2);
  EXPECT_EQ(a->lastParams.toNumber(), 7);
}

TEST_F(ObjectPoolTest, NeverUsedObjectsComeFirst) {
  pool.registerPool(Pooled::staticClassInfo(), 5);
  Ref<Pooled> a = take();
  take();
  pool.returnObj(*a);
  // Serials 1 and 2 were taken and 1 came back, but it queued behind 3, 4 and 5, so 3 is next.
  EXPECT_EQ(take()->serial, 3);
}

TEST_F(ObjectPoolTest, ForeignObjectsAreIgnoredOnReturn) {
  pool.registerPool(Pooled::staticClassInfo(), 1);
  take();
  // It has the registered class but was not made by the pool, so returning it must not lower the
  // active count.
  auto stranger = runtime::make<Pooled>();
  pool.returnObj(*stranger);
  EXPECT_EQ(info().active, 1u);
  EXPECT_EQ(stranger->renewals, 0);
}

TEST_F(ObjectPoolTest, UnregisteredClassesAndPurgedPools) {
  EXPECT_EQ(messageOf([&] { take(); }),
            "Can't get an object from a pool that hasn't been registered!");
  auto loose = runtime::make<Pooled>();
  EXPECT_EQ(messageOf([&] { pool.returnObj(*loose); }),
            "Can't return an object from a pool that hasn't been registered!");
  pool.registerPool(Pooled::staticClassInfo(), 1);
  Ref<Pooled> held = take();
  // Purging forgets the registration too, so an object that is still held can no longer be given
  // back.
  pool.purge();
  EXPECT_EQ(messageOf([&] { take(); }),
            "Can't get an object from a pool that hasn't been registered!");
  EXPECT_EQ(messageOf([&] { pool.returnObj(*held); }),
            "Can't return an object from a pool that hasn't been registered!");
}

TEST_F(ObjectPoolTest, ClassesThatCannotBePooledAreRefused) {
  EXPECT_THROW(pool.registerPool(NotPoolable::staticClassInfo(), 1), runtime::Exception);
  // The refusal must leave no half-registered pool behind.
  EXPECT_EQ(pool.poolOf("tools_test::NotPoolable"), nullptr);
}

TEST_F(ObjectPoolTest, OnlyTheInstanceMayBeConstructed) {
  // The fixture's pool member has already called instance(), so the one permitted object exists by
  // now.
  EXPECT_EQ(messageOf([] { runtime::make<ObjectPool>(); }), "Trying to instantiate a Singleton!");
  EXPECT_EQ(&ObjectPool::instance(), &ObjectPool::instance());
}

}  // namespace
}  // namespace tools::pool
