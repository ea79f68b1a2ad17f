/*
 * Builds the slot lists that signals walk. An operation copies the nodes in front of the place it
 * changes with copyFront and links the copies to the untouched rest of the old list. Searches go
 * through nodeOf, and walks stop at the shared empty node.
 */
#include "signals/SlotList.h"

#include "runtime/core/Error.h"

namespace signals {

using runtime::make;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(SlotList, "signals::SlotList", c.base<runtime::Object>())

const Ref<SlotList>& SlotList::NIL() {
  static const Ref<SlotList> nil = runtime::adopt(new SlotList(EmptyTag{}));
  return nil;
}

SlotList::SlotList(Ref<ISlot> head, Ref<SlotList> tail) {
  if (!head) {
    if (!tail)
      runtime::raise<runtime::ArgumentError>(
          "Parameters head and tail are null. Use the NIL element instead.");
    runtime::raise<runtime::ArgumentError>("Parameter head cannot be null.");
  }
  this->head = std::move(head);
  // A missing tail becomes the empty list, so walks can test nonEmpty and need no null check.
  this->tail = tail ? std::move(tail) : NIL();
  nonEmpty = true;
}

uint32_t SlotList::length() const {
  uint32_t n = 0;
  for (const SlotList* p = this; p->nonEmpty; p = p->tail.get()) ++n;
  return n;
}

Ref<SlotList> SlotList::prepend(const Ref<ISlot>& slot) {
  return make<SlotList>(slot, Ref<SlotList>(this));
}

Ref<SlotList> SlotList::append(const Ref<ISlot>& slot) {
  if (!slot) return Ref<SlotList>(this);
  // The whole list is copied, since the last node's tail has to change.
  return copyFront(NIL().get(), make<SlotList>(slot));
}

Ref<SlotList> SlotList::insertWithPriority(const Ref<ISlot>& slot) {
  if (!nonEmpty) return make<SlotList>(slot);
  int priority = slot->priority();
  // Strictly greater: a new slot goes behind every slot of its own priority.
  SlotList* at = this;
  while (at->nonEmpty && priority <= at->head->priority()) at = at->tail.get();
  // Inserting 3 into priorities 5, 3, 1 stops at the 1: the nodes 5 and 3 are copied, the new slot
  // follows, and the old node 1 is shared.
  return copyFront(at, at->prepend(slot));
}

Ref<SlotList> SlotList::filterNot(const Ref<runtime::Function>& listener) {
  if (!nonEmpty || !listener) return Ref<SlotList>(this);
  const SlotList* match = nodeOf(listener.get());
  if (!match->nonEmpty) return Ref<SlotList>(this);
  // Only the first match is dropped; the nodes behind it are shared.
  return copyFront(match, match->tail);
}

bool SlotList::contains(const Ref<runtime::Function>& listener) const {
  return nodeOf(listener.get())->nonEmpty;
}

Ref<ISlot> SlotList::find(const Ref<runtime::Function>& listener) const {
  // The empty node has a null head, so an unknown listener gives null.
  return nodeOf(listener.get())->head;
}

std::string SlotList::toString() const {
  std::string text = "[List ";
  for (const SlotList* p = this; p->nonEmpty; p = p->tail.get())
    text += runtime::objectOf(p->head.get())->toString() + " -> ";
  return text + "NIL]";
}

const SlotList* SlotList::nodeOf(const runtime::Function* listener) const {
  const SlotList* p = this;
  while (p->nonEmpty && !runtime::sameFunction(p->head->listener().get(), listener))
    p = p->tail.get();
  return p;
}

// `end` is compared by address and must be a node of this list. That is why there may be only one
// empty node.
Ref<SlotList> SlotList::copyFront(const SlotList* end, Ref<SlotList> rest) const {
  if (this == end) return rest;
  Ref<SlotList> first = make<SlotList>(head);
  SlotList* last = first.get();
  for (const SlotList* p = tail.get(); p != end; p = p->tail.get()) {
    // Only fresh nodes are linked here, before the caller sees them; existing nodes stay
    // unchanged.
    last->tail = make<SlotList>(p->head);
    last = last->tail.get();
  }
  last->tail = std::move(rest);
  return first;
}

}  // namespace signals
