/*
 * Checks that Array survives awkward use: comparators that answer at random, throw or change the
 * array while it is being sorted, and an index too large to store. Where the final order is not
 * fixed, the tests compare sorted copies, which shows that no item was lost or doubled.
 */
#include "runtime/core/Array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

using namespace runtime;

namespace {

Ref<Array> numbers(int n) {
  auto a = make<Array>();
  for (int i = 0; i < n; ++i) a->push(i);
  return a;
}

std::vector<double> sorted(const Array& a) {
  std::vector<double> out;
  for (const Value& v : a.items()) out.push_back(v.toNumber());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Array, SortWithAnInconsistentComparatorKeepsEveryItem) {
  // The shuffle idiom: a comparator that answers at random.
  std::mt19937 random(7);
  for (int n : {2, 3, 17, 100}) {
    auto a = numbers(n);
    a->sort([&](const Value&, const Value&) { return random() % 2 ? -1.0 : 1.0; });
    EXPECT_EQ(sorted(*a), sorted(*numbers(n)));
  }
}

TEST(Array, SortIsStableAndPutsUndefinedLast) {
  auto a = make<Array>(std::vector<Value>{"b1", Value(), "a1", "b2", "a2"});
  a->set(6, "a3");  // leaves a hole at 5
  a->sort([](const Value& x, const Value& y) { return x.toString()[0] - y.toString()[0]; });
  // Seven slots: five texts in stable order, then the undefined value and the former hole, which
  // join as two empty strings.
  EXPECT_EQ(a->join(" "), "a1 a2 a3 b1 b2  ");
  EXPECT_TRUE(a->hasIndex(6));
}

TEST(Array, AComparatorThatThrowsLeavesEveryItemInPlace) {
  auto a = numbers(40);
  int calls = 0;
  auto failing = [&](const Value& x, const Value& y) {
    if (++calls == 60) raise<Error>("comparator failed");
    return y.toNumber() - x.toNumber();
  };
  EXPECT_THROW(a->sort(failing), Exception);
  EXPECT_EQ(sorted(*a), sorted(*numbers(40)));
}

TEST(Array, AComparatorThatChangesTheArrayCannotBreakTheSort) {
  auto a = numbers(50);
  // The callback grows the array to 60, cuts it to 10 and grows it again, yet the result is the 50
  // items present at the start.
  a->sort([&](const Value& x, const Value& y) {
    if (a->length() < 60)
      a->push(-1);
    else
      a->setLength(10);
    return x.toNumber() - y.toNumber();
  });
  EXPECT_EQ(a->length(), 50u);
  EXPECT_EQ(a->get(49).toNumber(), 49);
}

TEST(Array, TheLastIndexIsRefusedNotWrittenPastTheEnd) {
  auto a = numbers(2);
  // Storing there would need a length of 4294967296, one more than 32 bits can hold.
  EXPECT_EQ(testkit::errorOf([&] { a->set(UINT32_MAX, 1); }), "RangeError 1005");
  EXPECT_EQ(a->length(), 2u);
}

}  // namespace
