/*
 * Checks a list that counts its own changes and an iterator that uses this count to notice changes
 * made behind its back. The list tests look at the bounds of each operation, mostly through the
 * list's text form. The iterator tests follow a cursor that sits between entries: next() and
 * previous() move it and mark the entry they passed, and set() and remove() act on that entry. A
 * change made through the iterator keeps it usable, while one made on the list directly does not.
 */
#include <gtest/gtest.h>

#include "runtime/core/Array.h"
#include "runtime/core/Error.h"
#include "syslib/data/iterators/ArrayListIterator.h"
#include "syslib/data/lists/ArrayList.h"
#include "syslib/errors/ConcurrencyError.h"
#include "syslib/errors/NoSuchElementError.h"
#include "testkit/ErrorOf.h"

using runtime::Array;
using runtime::make;
using runtime::Value;
using syslib::data::lists::ArrayList;

namespace {

// The constructor takes a number as a capacity and an array as the initial contents.
Value arr(std::initializer_list<Value> items) {
  return Value(make<Array>(items));
}

// The raised error's class name and message; empty when nothing was raised.
std::pair<std::string, std::string> failure(const std::function<void()>& f) {
  runtime::Ref<runtime::Error> error = testkit::raisedBy(f);
  if (!error) return {"", ""};
  return {error->name(), error->message()};
}

}  // namespace

// The capacity counts as size from the start, and filling the list with undefined entries does not
// count as a change.
TEST(ArrayList, CapacityConstructorMakesUndefinedEntries) {
  auto l = make<ArrayList>(3);
  EXPECT_EQ(l->size(), 3u);
  EXPECT_EQ(l->modCount(), 0);
  EXPECT_TRUE(l->set(0, "x").isUndefined());
  EXPECT_EQ(l->toString(), "{undefined,undefined,undefined}");
}

// An index equal to the size is allowed and appends, as with index 2 on two entries. Index 5 on
// four entries is beyond that, and the refused call leaves the size at 4.
TEST(ArrayList, AddAtBounds) {
  auto l = make<ArrayList>(arr({1, 2}));
  l->addAt(2, 3);
  l->addAt(0, 0);
  EXPECT_EQ(l->toString(), "{0,1,2,3}");
  EXPECT_EQ(
      failure([&] { l->addAt(5, 9); }),
      std::make_pair(
          std::string("RangeError"),
          std::string("ArrayList.addAt method failed, the specified index '5' is out of bounds.")));
  EXPECT_EQ(l->size(), 4u);
}

TEST(ArrayList, SetReplacesRemovesOrFails) {
  auto l = make<ArrayList>(arr({"a", "b"}));
  EXPECT_EQ(l->set(0, "z").toString(), "a");
  // Setting an entry to undefined removes it, so the list shrinks to one entry while the old value
  // is still returned.
  EXPECT_EQ(l->set(1, Value()).toString(), "b");
  EXPECT_EQ(l->toString(), "{z}");
  EXPECT_EQ(failure([] { make<ArrayList>()->set(0, 1); }).second,
            "The ArrayList.set() method failed, the index '0' argument is out of the size limit.");
}

// A count of 0 or below still removes one entry, as the first two calls show. An empty range
// returns null and leaves the change counter alone, so live iterators are not upset by it.
TEST(ArrayList, RemoveAtRangeAndCounter) {
  auto l = make<ArrayList>(arr({1, 2, 3, 4, 5}));
  EXPECT_EQ(l->removeAt(0, 0).as<Array>()->join(), "1");
  EXPECT_EQ(l->removeAt(0, -3).as<Array>()->join(), "2");
  int count = l->modCount();
  EXPECT_TRUE(l->removeRange(1, 1).isNull());
  EXPECT_EQ(l->modCount(), count);
  // The end of the range is exclusive: from {3,4,5} the range 0 to 2 takes 3 and 4.
  EXPECT_EQ(l->removeRange(0, 2).as<Array>()->join(), "3,4");
  EXPECT_EQ(l->toString(), "{5}");
  // An index past the end is no error here and gives an empty array.
  EXPECT_EQ(l->removeAt(9).as<Array>()->length(), 0u);
}

// The comparison is strict, so the string "1" at index 3 does not match the number 1 and the
// answer is 2. Starting from index 1, the search runs back to index 0.
TEST(ArrayList, LastIndexOfSearchesBackwards) {
  auto l = make<ArrayList>(arr({1, 2, 1, "1"}));
  EXPECT_EQ(l->lastIndexOf(1), 2);
  EXPECT_EQ(l->lastIndexOf(1, 1), 0);
  EXPECT_EQ(l->lastIndexOf(7), -1);
}

TEST(ArrayList, SubListIsAnIndependentCopy) {
  auto l = make<ArrayList>(arr({1, 2, 3}));
  auto sub = l->subList(1, 3);
  sub->add(4);
  EXPECT_EQ(sub->size(), 3u);
  EXPECT_EQ(l->toString(), "{1,2,3}");
  // A start equal to the size is a valid empty range; one step further is refused, and so is an
  // end beyond the size.
  EXPECT_EQ(l->subList(3, 3)->size(), 0u);
  EXPECT_EQ(failure([&] { l->subList(4, 4); }).second,
            "The ArrayList.subList() method failed, the fromIndex '4' argument is out of the size "
            "limit.");
  EXPECT_EQ(
      failure([&] { l->subList(0, 4); }).second,
      "The ArrayList.subList() method failed, the toIndex '4' argument is out of the size limit.");
  EXPECT_TRUE(l->clone().as<ArrayList>());
}

TEST(ArrayListIterator, FailsFastOnOutsideChange) {
  auto l = make<ArrayList>(arr({1, 2, 3}));
  auto it = l->listIterator();
  it->next();
  l->add(4);
  // next() does not compare the counter, so it still returns 2 after the outside change. The other
  // four operations do and are refused.
  EXPECT_EQ(it->next().toNumber(), 2);
  const std::string concurrency = "ConcurrencyError";
  EXPECT_EQ(failure([&] { it->previous(); }).first, concurrency);
  EXPECT_EQ(failure([&] { it->add(0); }).first, concurrency);
  EXPECT_EQ(failure([&] { it->remove(); }).first, concurrency);
  EXPECT_EQ(failure([&] { it->set(0); }).first, concurrency);
}

TEST(ArrayListIterator, OwnChangesDoNotTrip) {
  auto l = make<ArrayList>(arr({1, 2, 3}));
  auto it = l->listIterator();
  it->next();
  // The new entry goes in at the cursor, giving {1,x,2,3}, and the cursor moves past it, so the
  // following next() returns 2 and not "x".
  it->add("x");
  EXPECT_EQ(it->next().toNumber(), 2);
  it->set("y");
  // set() may be repeated, since the marked entry stays the same: 2 becomes "y" and then "z".
  it->set("z");
  EXPECT_EQ(l->toString(), "{1,x,z,3}");
  EXPECT_EQ(it->previous().toString(), "z");
  EXPECT_EQ(it->previous().toString(), "x");
  // Removes "x", the entry last passed by previous(). That clears the mark, so a second remove()
  // without a move in between is an error.
  it->remove();
  EXPECT_EQ(failure([&] { it->remove(); }),
            std::make_pair(
                std::string("IllegalOperationError"),
                std::string("ListIterator.remove() failed, the iterator state is not valid.")));
  EXPECT_EQ(l->toString(), "{1,z,3}");
}

TEST(ArrayListIterator, RemovingEverythingWhileWalking) {
  auto l = make<ArrayList>(arr({1, 2, 3}));
  auto it = l->listIterator();
  while (it->hasNext()) {
    it->next();
    // The cursor has to step back with the removal. After removing 1 from {1,2,3} it stands at 0
    // again, before the 2; if it stayed at 1, the 2 would be skipped.
    it->remove();
  }
  EXPECT_EQ(l->size(), 0u);
  EXPECT_FALSE(it->hasNext());
}

TEST(ArrayListIterator, EndsAndSeeks) {
  auto l = make<ArrayList>(arr({1, 2, 3}));
  auto it = l->listIterator();
  EXPECT_EQ(failure([&] { it->previous(); }),
            std::make_pair(std::string("NoSuchElementError"),
                           std::string("ListIterator.previous method failed.")));
  EXPECT_EQ(it->nextIndex(), 0u);
  EXPECT_EQ(it->previousIndex(), -1);
  EXPECT_EQ(failure([&] { it->set(1); }).second,
            "ListIterator.set() failed, the iterator state is not valid.");
  // A position beyond the end is cut to the end, so next() fails and previous() returns the last
  // entry.
  it->seek(99);
  EXPECT_FALSE(it->hasNext());
  EXPECT_EQ(failure([&] { it->next(); }).second, "ListIterator.next() method failed.");
  EXPECT_EQ(it->previous().toNumber(), 3);
  // A value that is not a number seeks to the start.
  it->seek("x");
  EXPECT_EQ(it->nextIndex(), 0u);
  // An iterator opened at 2 already has the entry before it marked, so remove() works without a
  // next() and takes out the 2 at index 1.
  auto at2 = l->listIterator(2);
  at2->remove();
  EXPECT_EQ(l->toString(), "{1,3}");
  EXPECT_EQ(failure([] { make<syslib::data::iterators::ArrayListIterator>(nullptr); }).first,
            "ArgumentError");
}
