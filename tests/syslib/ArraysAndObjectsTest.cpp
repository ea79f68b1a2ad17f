/*
 * Checks static helpers for arrays and for objects with dynamic members. Much of it is about what
 * is shared and what is copied, so the tests compare array identity next to contents, and look at
 * the inputs again after a call that changes another container. The rest pins down edge cases:
 * empty input, null arguments, and flags that switch between deep and shallow copying or allow
 * overwriting.
 */
#include <gtest/gtest.h>

#include "syslib/SyslibTestSupport.h"

#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "syslib/Arrays.h"
#include "syslib/Objects.h"
#include "testkit/ErrorOf.h"

using runtime::Array;
using runtime::make;
using runtime::Value;
using syslib::Arrays;
using syslib::Objects;

TEST(Arrays, InitializeRepeatCopy) {
  EXPECT_EQ(Arrays::initialize(3, "x")->join(), "x,x,x");
  EXPECT_EQ(Arrays::initialize()->length(), 0u);
  auto source = syslib_test::array({1, 2});
  // Counts of 0 and 1 both give the contents once, and in a new array, so the result can be
  // changed without touching the source.
  for (uint32_t count : {0u, 1u}) {
    auto copy = Arrays::repeat(source, count);
    EXPECT_EQ(copy->join(), "1,2");
    EXPECT_NE(copy.get(), source.get());
  }
  EXPECT_EQ(Arrays::repeat(source, 2)->join(), "1,2,1,2");
  auto nested = syslib_test::array({Value(syslib_test::array({1}))});
  auto deep = Arrays::copy(nested);
  ASSERT_TRUE(deep);
  EXPECT_NE(deep->get(0).as<Array>(), nested->get(0).as<Array>());
  // The flag asks for a shallow copy: the inner array is then the same object, while the copy
  // above made its own.
  EXPECT_EQ(Arrays::copy(nested, true)->get(0).as<Array>(), nested->get(0).as<Array>());
  EXPECT_TRUE(Arrays::contains(source, 2));
  // Elements are compared strictly, so the string "2" does not match the number 2.
  EXPECT_FALSE(Arrays::contains(source, "2"));
}

TEST(Arrays, Reduce) {
  int calls = 0;
  auto add = runtime::fn([&calls](Value a, Value b, Value, Value) {
    ++calls;
    return a.toNumber() + b.toNumber();
  });
  // Without an initial value the first element starts the sum, so three elements need only two
  // calls: 1+2, then 3+3.
  EXPECT_EQ(Arrays::reduce(syslib_test::array({1, 2, 3}), add).toNumber(), 6);
  EXPECT_EQ(calls, 2);
  // A null initial value counts as none given. The single element is returned as it is, and the
  // call counter stays at 2.
  EXPECT_EQ(Arrays::reduce(syslib_test::array({1}), add, runtime::null).toNumber(), 1);
  EXPECT_EQ(calls, 2);
  auto concat =
      runtime::fn([](Value a, Value b, Value, Value) { return a.toString() + b.toString(); });
  EXPECT_EQ(Arrays::reduceRight(syslib_test::array({"a", "b", "c"}), concat).toString(), "cba");
  // Even an initial value of 10 does not help an empty array; it is refused before the value is
  // looked at.
  EXPECT_EQ(testkit::messageOf([&] { Arrays::reduce(syslib_test::array({}), add, 10); }),
            "Arrays.reduce failed, the array contains no values.");
  EXPECT_EQ(testkit::messageOf([&] { Arrays::reduceRight(syslib_test::array({1}), nullptr); }),
            "Arrays.reduceRight failed, the callback method not must be 'null' or 'undefined'.");
  // Setting only the length makes an array of two holes. It is not empty by length, but has no
  // element to start from, which is a separate error.
  auto holes = make<Array>();
  holes->setLength(2);
  EXPECT_EQ(testkit::messageOf([&] { Arrays::reduce(holes, add); }),
            "Array.reduce failed, if array contains no values, no initial value to return.");
}

TEST(Arrays, SpliceIntoLeavesInsertedAlone) {
  auto inserted = syslib_test::array({8, 9});
  auto container = syslib_test::array({1, 2, 3});
  // Replaces one entry at index 1, the 2, with both inserted values. The inserted array must come
  // out unchanged, also when the container is null and the call fails.
  Arrays::spliceInto(inserted, container, 1, 1);
  EXPECT_EQ(container->join(), "1,8,9,3");
  EXPECT_EQ(inserted->join(), "8,9");
  EXPECT_THROW(Arrays::spliceInto(inserted, nullptr), runtime::Exception);
  EXPECT_EQ(inserted->join(), "8,9");
}

TEST(Objects, MembersMergeCopyContains) {
  auto source = runtime::vars({{"a", 1}, {"b", 2}});
  EXPECT_EQ(Objects::getMembers(Value(source))->join(), "a,b");
  EXPECT_EQ(Objects::toArray(Value(source))->join(), "1,2");
  EXPECT_EQ(Objects::getMembers(runtime::null)->length(), 0u);
  auto target = runtime::vars({{"a", 0}});
  // Without the overwrite flag, existing members win: a keeps its 0 and only the missing b is
  // added. With the flag, a becomes 1.
  Objects::merge(Value(source), Value(target));
  EXPECT_EQ(target->get("a").toNumber(), 0);
  EXPECT_EQ(target->get("b").toNumber(), 2);
  Objects::merge(Value(source), Value(target), true);
  EXPECT_EQ(target->get("a").toNumber(), 1);
  EXPECT_THROW(Objects::merge(Value(source), runtime::null), runtime::Exception);
  // The search goes through values, not member names, and compares loosely: "2" matches the number
  // 2, unlike in Arrays::contains, while the name "b" is not found.
  EXPECT_TRUE(Objects::contains(Value(source), "2"));
  EXPECT_FALSE(Objects::contains(Value(source), "b"));
  auto shallow = Objects::copy(Value(source), true).asRef<runtime::DynamicObject>();
  ASSERT_TRUE(shallow);
  EXPECT_EQ(shallow->get("b").toNumber(), 2);
  EXPECT_TRUE(Objects::copy(runtime::null).isNull());
  EXPECT_FALSE(Objects::isSimple(1));
}
