/*
 * Checks a linked list of slots in which each node has a head and a tail and the last tail is the
 * one shared NIL node. Operations return a list instead of changing the one they are called on,
 * and reuse as many old nodes as they can. The tests therefore compare node pointers as well as
 * contents: an equal pointer shows a shared remainder, a different one a copied node. A dispatch
 * that is still walking an old list depends on exactly this.
 */
#include "signals/SlotList.h"

#include <gtest/gtest.h>

#include "runtime/core/Error.h"
#include "signals/Signal.h"
#include "signals/Slot.h"
#include "signals/TestKit.h"

using namespace runtime;
using signals::ISlot;
using signals::Slot;
using signals::SlotList;
using namespace signals_test;

namespace {

// Supplies slots and views of a list. The signal exists because a Slot cannot be built without
// one; the tests build their lists by hand and never dispatch it.
class SlotListTest : public ::testing::Test {
 protected:
  // Each slot gets its own new noop(), so two slots never share a listener and a search by
  // listener can tell them apart.
  Ref<ISlot> slot(int priority = 0) { return make<Slot>(noop(), owner.get(), false, priority); }
  // The priorities of a list, from the head.
  static std::vector<int> priorities(const Ref<SlotList>& list) {
    std::vector<int> out;
    // The walk stops at nonEmpty, not at a null pointer: NIL is a real node, and only its own tail
    // is null.
    for (SlotList* p = list.get(); p->nonEmpty; p = p->tail.get())
      out.push_back(p->head->priority());
    return out;
  }
  // Gives the nodes as raw pointers for identity checks, so the list must stay referenced while
  // they are in use.
  static std::vector<SlotList*> nodes(const Ref<SlotList>& list) {
    std::vector<SlotList*> out;
    for (SlotList* p = list.get(); p->nonEmpty; p = p->tail.get()) out.push_back(p);
    return out;
  }

  Ref<signals::Signal> owner = make<signals::Signal>();
};

}  // namespace

TEST_F(SlotListTest, NilIsTheEmptyListAndEndsEveryList) {
  const Ref<SlotList>& nil = SlotList::NIL();
  EXPECT_FALSE(nil->nonEmpty);
  EXPECT_EQ(nil->head, nullptr);
  EXPECT_EQ(nil->tail, nullptr);
  EXPECT_EQ(nil->length(), 0u);
  EXPECT_EQ(nil->toString(), "[List NIL]");

  Ref<SlotList> one = make<SlotList>(slot());
  EXPECT_EQ(one->tail, nil);
  EXPECT_EQ(one->length(), 1u);
  EXPECT_EQ(one->toString(),
            "[List [Slot listener: function Function() {}, once: false, priority: 0, enabled: "
            "true] -> NIL]");
  EXPECT_EQ(one->prepend(slot())->prepend(slot())->length(), 3u);
}

// A null slot fails differently depending on the list. On NIL the insertion ends in the same error
// as building a node from two nulls, while on a filled list it raises the TypeError for access
// through null. In either case the existing list keeps its length.
TEST_F(SlotListTest, NodesWithoutAHeadAreRefused) {
  Ref<SlotList> list = make<SlotList>(slot());
  struct Case {
    std::function<void()> call;
    std::string error;
  } cases[] = {
      {[] { make<SlotList>(nullptr); },
       "ArgumentError: Parameters head and tail are null. Use the NIL element instead."},
      {[&] { make<SlotList>(nullptr, list); }, "ArgumentError: Parameter head cannot be null."},
      {[&] { list->prepend(nullptr); }, "ArgumentError: Parameter head cannot be null."},
      {[] { SlotList::NIL()->insertWithPriority(nullptr); },
       "ArgumentError: Parameters head and tail are null. Use the NIL element instead."},
      {[&] { list->insertWithPriority(nullptr); },
       "TypeError: Cannot access a property or method of a null object reference."},
  };
  for (const Case& c : cases) EXPECT_EQ(describedErrorOf(c.call), c.error);
  EXPECT_EQ(list->length(), 1u);
}

// Slots go in as a(0), b(5), c(0), d(5) and come out as b, d, a, c: a new slot passes those of
// equal or higher priority and stops before the first lower one.
TEST_F(SlotListTest, InsertWithPriorityKeepsHighestFirstAndInsertionOrderAmongEquals) {
  Ref<ISlot> a = slot(0), b = slot(5), c = slot(0), d = slot(5);
  Ref<SlotList> list = SlotList::NIL()
                           ->insertWithPriority(a)
                           ->insertWithPriority(b)
                           ->insertWithPriority(c)
                           ->insertWithPriority(d);
  EXPECT_EQ(list->head, b);
  EXPECT_EQ(list->tail->head, d);
  EXPECT_EQ(list->tail->tail->head, a);
  EXPECT_EQ(list->tail->tail->tail->head, c);

  Ref<SlotList> last = list->insertWithPriority(slot(-1));
  EXPECT_EQ(priorities(last), (std::vector<int>{5, 5, 0, 0, -1}));
  // A new highest priority needs no copying, because the old list as a whole becomes the tail.
  Ref<SlotList> first = list->insertWithPriority(slot(9));
  EXPECT_EQ(priorities(first), (std::vector<int>{9, 5, 5, 0, 0}));
  EXPECT_EQ(first->tail, list);

  // Only the nodes in front of the new slot are copied.
  Ref<SlotList> middle = list->insertWithPriority(slot(3));
  EXPECT_EQ(priorities(middle), (std::vector<int>{5, 5, 3, 0, 0}));
  EXPECT_NE(middle.get(), list.get());
  // The two fives are new nodes and the 3 is the third, so the fourth node must be the old node of
  // the first zero.
  EXPECT_EQ(middle->tail->tail->tail, list->tail->tail);
}

// Removing a shares everything after it, so the result is simply the old tail. Removing b needs a
// new node for a, since the old one still points to b, and then shares c. If nothing matches, the
// very same list comes back, which lets a caller see that nothing changed.
TEST_F(SlotListTest, FilterNotLeavesOutTheFirstSlotOfTheListenerAndSharesTheRest) {
  Ref<ISlot> a = slot(), b = slot(), c = slot();
  Ref<SlotList> list = make<SlotList>(a)->append(b)->append(c);
  auto stranger = noop();

  EXPECT_EQ(list->filterNot(stranger), list);
  EXPECT_EQ(list->filterNot(nullptr), list);
  EXPECT_EQ(list->filterNot(a->listener()), list->tail);
  Ref<SlotList> withoutB = list->filterNot(b->listener());
  EXPECT_EQ(withoutB->head, a);
  EXPECT_NE(withoutB.get(), list.get());
  EXPECT_EQ(withoutB->tail, list->tail->tail);
  EXPECT_EQ(SlotList::NIL()->filterNot(a->listener()), SlotList::NIL());
}

// Adding at the end would alter the last node's tail, and that in turn the tail of each node
// before it, so no old node can be reused. A null slot adds nothing and returns the list itself.
TEST_F(SlotListTest, AppendCopiesTheWholeList) {
  Ref<SlotList> two = make<SlotList>(slot())->append(slot());
  EXPECT_EQ(two->append(nullptr), two);
  Ref<ISlot> added = slot();
  Ref<SlotList> three = two->append(added);
  ASSERT_EQ(three->length(), 3u);
  EXPECT_EQ(three->tail->tail->head, added);
  for (SlotList* fresh : nodes(three))
    for (SlotList* old : nodes(two)) EXPECT_NE(fresh, old);
  EXPECT_EQ(SlotList::NIL()->append(added)->head, added);
}

TEST_F(SlotListTest, FindAndContainsMatchTheSlotsCurrentListener) {
  Ref<ISlot> a = slot(), b = slot();
  Ref<SlotList> list = make<SlotList>(a)->prepend(b);
  EXPECT_EQ(list->find(a->listener()), a);
  EXPECT_TRUE(list->contains(b->listener()));
  EXPECT_EQ(SlotList::NIL()->find(a->listener()), nullptr);
  EXPECT_FALSE(SlotList::NIL()->contains(a->listener()));

  auto old = a->listener();
  auto replacement = noop();
  // The list holds the slot and not its listener, so the replacement is found at once and the old
  // listener no longer is, without any change to the list.
  a->setListener(replacement);
  EXPECT_EQ(list->find(replacement), a);
  EXPECT_FALSE(list->contains(old));
}
