/*
 * Covers the array-backed collections: ArrayCollection, the ArrayStack built on it, and
 * ArrayIterator, which walks an Array directly. Values go in through constructors, add or push,
 * and the results are mostly read back through toString(), which shows content and order at once.
 * The tests pin down where storage is copied and where it is shared, and how null and undefined
 * differ. They also fix what the boolean results of bulk operations mean.
 */
#include <gtest/gtest.h>

#include "syslib/SyslibTestSupport.h"

#include "runtime/core/Array.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "syslib/data/collections/ArrayCollection.h"
#include "syslib/data/collections/CollectionFormatter.h"
#include "syslib/data/iterators/ArrayIterator.h"
#include "syslib/data/lists/ArrayList.h"
#include "syslib/data/stacks/ArrayStack.h"

using namespace syslib::data;
using collections::ArrayCollection;
using runtime::Array;
using runtime::make;
using runtime::Value;

namespace {

// Wraps a list of values as one Value holding a runtime Array, the form in which the constructors
// take their initial items.
Value arr(std::initializer_list<Value> items) {
  return Value(make<Array>(items));
}

}  // namespace

TEST(ArrayCollection, ConstructionCopiesOrStartsEmpty) {
  auto source = make<Array>(std::initializer_list<Value>{1, 2});
  auto c = make<ArrayCollection>(Value(source));
  // Changing the source after construction must not reach the collection, which copied the items;
  // the same is checked below for a collection built from another collection.
  source->push(3);
  EXPECT_EQ(c->size(), 2u);
  auto copy = make<ArrayCollection>(Value(c));
  c->add(9);
  EXPECT_EQ(copy->toString(), "{1,2}");
  // Text, numbers, null and undefined are no source of items, so the collection starts empty
  // without throwing.
  for (Value init : {Value("ab"), Value(5), arr({}), Value(runtime::null), Value()})
    EXPECT_EQ(make<ArrayCollection>(init)->size(), 0u) << init.toString();
}

TEST(ArrayCollection, ToArrayIsLive) {
  auto c = make<ArrayCollection>();
  // The returned array is the collection's own storage, so a push on it bypasses add() and its
  // refusal of undefined.
  c->toArray()->push(1);
  EXPECT_EQ(c->size(), 1u);
}

TEST(ArrayCollection, StrictContainsLooseRemove) {
  auto c = make<ArrayCollection>(arr({1, 2}));
  // contains() compares strictly, so the text "1" does not match the number 1, whereas remove()
  // compares loosely and takes it out. A false contains() therefore does not mean that remove()
  // will do nothing.
  EXPECT_FALSE(c->contains("1"));
  EXPECT_TRUE(c->remove("1").asBoolean());
  EXPECT_EQ(c->toString(), "{2}");
  EXPECT_FALSE(c->remove("x").asBoolean());
}

TEST(ArrayCollection, RemoveAtStartMiddleAndEndKeepsTheRestInOrder) {
  const std::pair<int, const char*> cases[] = {{1, "{2,3}"}, {2, "{1,3}"}, {3, "{1,2}"}};
  for (auto [which, rest] : cases) {
    auto c = make<ArrayCollection>(arr({1, 2, 3}));
    EXPECT_TRUE(c->remove(which).asBoolean());
    EXPECT_EQ(c->toString(), rest);
    // The second call finds no match any more, which shows that the item was removed and that the
    // result reports it.
    EXPECT_FALSE(c->remove(which).asBoolean());
  }
}

TEST(ArrayCollection, RemoveEmptyValuesTakesFirstNullish) {
  // Under loose comparison null and undefined match each other, so either argument removes the
  // null at index 1, the first of the two, and leaves the undefined.
  for (Value which : {Value(), Value(runtime::null)}) {
    auto c = make<ArrayCollection>(arr({1, runtime::null, Value(), 2}));
    EXPECT_TRUE(c->remove(which).asBoolean());
    EXPECT_EQ(c->toString(), "{1,undefined,2}");
  }
}

TEST(ArrayCollection, AddRefusesUndefinedOnly) {
  auto c = make<ArrayCollection>();
  EXPECT_FALSE(c->add(Value()));
  EXPECT_TRUE(c->add(runtime::null));
  EXPECT_EQ(c->size(), 1u);
  EXPECT_FALSE(c->addAll(make<ArrayCollection>().get()));
  // The result reflects that the source had items, not that anything was stored: the lone
  // undefined is refused and the size stays 1.
  EXPECT_TRUE(c->addAll(make<ArrayCollection>(arr({Value()})).get()));
  EXPECT_EQ(c->size(), 1u);
  EXPECT_FALSE(c->addAll(nullptr));
}

TEST(ArrayCollection, AddAllOfItselfDoublesOnce) {
  auto c = make<ArrayCollection>(arr({1, 2}));
  // Source and target share one array here. The walk must stop at the original two items, because
  // following the growing array would never reach an end.
  EXPECT_TRUE(c->addAll(c.get()));
  EXPECT_EQ(c->toString(), "{1,2,1,2}");
}

TEST(ArrayCollection, RemoveAllRetainAll) {
  auto c = make<ArrayCollection>(arr({1, 2, 3, 2}));
  auto twos = make<ArrayCollection>(arr({2}));
  // Both occurrences of 2 go, unlike remove(), which takes one match per call.
  EXPECT_TRUE(c->removeAll(twos.get()));
  EXPECT_EQ(c->toString(), "{1,3}");
  EXPECT_TRUE(c->retainAll(make<ArrayCollection>(arr({3})).get()));
  EXPECT_EQ(c->toString(), "{3}");
  // Nothing was left to drop from {3}, so the result is false: it tells whether the collection
  // changed.
  EXPECT_FALSE(c->retainAll(make<ArrayCollection>(arr({3})).get()));
  // An empty collection returns false before the null argument matters; with items present the
  // same call throws.
  EXPECT_FALSE(make<ArrayCollection>()->removeAll(nullptr));
  EXPECT_THROW(c->removeAll(nullptr), runtime::Exception);
  EXPECT_THROW(c->containsAll(nullptr), runtime::Exception);
}

TEST(ArrayCollection, Equality) {
  auto a = make<ArrayCollection>(arr({1, 1, 2}));
  // Equality asks for the same size and the same distinct values, not the same counts or order. So
  // {1,1,2} equals {1,2,2}, but not {1,2}, which has a different size, nor an ArrayList with
  // identical items.
  EXPECT_TRUE(a->equals(Value(make<ArrayCollection>(arr({1, 2, 2})))));
  EXPECT_FALSE(a->equals(Value(make<lists::ArrayList>(arr({1, 1, 2})))));
  EXPECT_TRUE(a->equals(Value(a)));
  EXPECT_FALSE(a->equals(runtime::null));
  EXPECT_FALSE(a->equals(Value(make<ArrayCollection>(arr({1, 2})))));
}

TEST(ArrayCollection, TextForms) {
  EXPECT_EQ(make<ArrayCollection>(arr({1, runtime::null, "a"}))->toString(), "{1,null,a}");
  EXPECT_EQ(make<ArrayCollection>()->toString(), "{}");
  auto nested = make<ArrayCollection>(arr({Value(make<ArrayCollection>(arr({1})))}));
  EXPECT_EQ(nested->toString(), "{{1}}");
  // The formatter expects a collection; a bare Array or null gives empty text.
  EXPECT_EQ(collections::formatter().format(arr({1})), "");
  EXPECT_EQ(collections::formatter().format(runtime::null), "");
  EXPECT_EQ(make<ArrayCollection>()->toSource(), "new system.data.collections.ArrayCollection()");
  auto c = make<ArrayCollection>(arr({1, "a"}));
  EXPECT_EQ(c->toSource(4), "new system.data.collections.ArrayCollection([1,\"a\"])");
  EXPECT_EQ(make<stacks::ArrayStack>()->toSource(), "new system.data.stacks.ArrayStack()");
}

TEST(ArrayCollection, CloneIsAlwaysTheBaseClassGetReadsByIndex) {
  auto s = make<stacks::ArrayStack>(arr({1, 2}));
  // The qualified call bypasses the override in ArrayStack, so the copy is a plain
  // ArrayCollection.
  Value clone = s->ArrayCollection::clone();
  EXPECT_EQ(runtime::getQualifiedClassName(clone), "system.data.collections::ArrayCollection");
  EXPECT_EQ(s->get(1).toNumber(), 2);
  EXPECT_TRUE(s->get(5).isUndefined());
}

TEST(ArrayIterator, WalksLiveArrayAndRemovesInPlace) {
  auto a = make<Array>(std::initializer_list<Value>{1, 2, 3});
  auto it = make<iterators::ArrayIterator>(a);
  it->next();
  EXPECT_EQ(it->next().toNumber(), 2);
  // Removing the item just returned also moves the cursor back one place. Without that step the
  // next call would skip 3, which has slid into index 1.
  EXPECT_EQ(it->remove().toNumber(), 2);
  EXPECT_EQ(a->join(), "1,3");
  EXPECT_EQ(it->next().toNumber(), 3);
  EXPECT_FALSE(it->hasNext());
}

TEST(ArrayIterator, EmptyArraySeekAndNull) {
  auto it = make<iterators::ArrayIterator>(make<Array>());
  EXPECT_FALSE(it->hasNext());
  // Even with nothing to return, next() moves the cursor on, which is why key() then gives 0.
  EXPECT_TRUE(it->next().isUndefined());
  EXPECT_EQ(it->key().toNumber(), 0);
  auto three =
      make<iterators::ArrayIterator>(make<Array>(std::initializer_list<Value>{"a", "b", "c"}));
  three->seek(2);
  EXPECT_EQ(three->next().toString(), "c");
  three->seek(10);
  EXPECT_FALSE(three->hasNext());
  three->seek("x");
  EXPECT_FALSE(three->hasNext());
  three->seek(0);
  // The key is the index of the item last passed, one less than the cursor, so it is -1 after a
  // seek to the start.
  EXPECT_EQ(three->key().toNumber(), -1);
  try {
    // A try block is used because the message is compared too; FAIL() catches the case where
    // nothing is thrown.
    make<iterators::ArrayIterator>(nullptr);
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(),
              "[object ArrayIterator] constructor failed, the passed-in Array argument not must be "
              "'null'.");
  }
}

TEST(ArrayStack, LastInFirstOut) {
  auto s = make<stacks::ArrayStack>();
  for (int i : {1, 2, 3}) s->push(i);
  EXPECT_EQ(s->pop().toNumber(), 3);
  EXPECT_EQ(s->pop().toNumber(), 2);
  EXPECT_EQ(s->pop().toNumber(), 1);
  // An empty stack answers pop() with null but peek() with undefined.
  EXPECT_TRUE(s->pop().isNull());
  EXPECT_TRUE(s->peek().isUndefined());
  // push() stores undefined, while the inherited add() refuses it.
  s->push(Value());
  EXPECT_EQ(s->size(), 1u);
  EXPECT_FALSE(s->add(Value()));
  EXPECT_EQ(s->size(), 1u);
}

TEST(ArrayStack, SearchCloneAndText) {
  auto s = make<stacks::ArrayStack>(arr({1, 2, 3, 1}));
  // The search runs from the bottom of the stack, so the 1 at index 0 is found before the 1 on
  // top.
  EXPECT_EQ(s->search(1), 0);
  EXPECT_EQ(s->search(9), -1);
  EXPECT_EQ(s->peek().toNumber(), 1);
  auto clone = s->clone().asRef<stacks::ArrayStack>();
  ASSERT_TRUE(clone);
  clone->pop();
  EXPECT_EQ(s->toString(), "{1,2,3,1}");
}
